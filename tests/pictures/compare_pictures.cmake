# Runs the picture generator GENERATOR into a fresh OUTPUT_DIR and compares every picture it
# must write, byte for byte, with the committed copy in REFERENCE_DIR.
# Usage: cmake -DGENERATOR=... -DOUTPUT_DIR=... -DREFERENCE_DIR=... -P compare_pictures.cmake

foreach(variable GENERATOR OUTPUT_DIR REFERENCE_DIR)
    if(NOT DEFINED ${variable} OR "${${variable}}" STREQUAL "")
        message(FATAL_ERROR "${variable} is not set")
    endif()
endforeach()

set(pictures
    carrefour.ico
    carrefour-16.png
    carrefour-32.png
    degagement-droit.ico
    degagement-gauche.ico
    fleche-jaune.png
    vorpel.jpg
)

file(REMOVE_RECURSE "${OUTPUT_DIR}")
file(MAKE_DIRECTORY "${OUTPUT_DIR}")

execute_process(
    COMMAND "${GENERATOR}" "${OUTPUT_DIR}"
    RESULT_VARIABLE generator_result
)
if(NOT generator_result EQUAL 0)
    message(FATAL_ERROR "${GENERATOR} failed: ${generator_result}")
endif()

set(failures "")
foreach(picture IN LISTS pictures)
    set(generated "${OUTPUT_DIR}/${picture}")
    set(reference "${REFERENCE_DIR}/${picture}")
    if(NOT EXISTS "${generated}")
        list(APPEND failures "${picture}: not generated")
    elseif(NOT EXISTS "${reference}")
        list(APPEND failures "${picture}: missing from ${REFERENCE_DIR}")
    else()
        execute_process(
            COMMAND "${CMAKE_COMMAND}" -E compare_files "${generated}" "${reference}"
            RESULT_VARIABLE compare_result
        )
        if(NOT compare_result EQUAL 0)
            list(APPEND failures "${picture}: differs from ${reference}")
        endif()
    endif()
endforeach()

if(failures)
    list(JOIN failures "\n  " report)
    message(FATAL_ERROR "pictures not reproduced:\n  ${report}")
endif()
list(LENGTH pictures picture_count)
message(STATUS "all ${picture_count} pictures reproduced")

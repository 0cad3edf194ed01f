# SPDX-FileCopyrightText: 2026 Équipe Carrefour
# SPDX-License-Identifier: MIT

# Runs the picture generator GENERATOR into a fresh OUTPUT_DIR and compares every picture it
# must write, byte for byte, with the committed copy in REFERENCE_DIR.
# Usage: cmake -DGENERATOR=... -DOUTPUT_DIR=... -DREFERENCE_DIR=... -P compare_pictures.cmake
cmake_minimum_required(VERSION 3.25)

foreach(variable GENERATOR OUTPUT_DIR REFERENCE_DIR)
    if(NOT DEFINED ${variable} OR "${${variable}}" STREQUAL "")
        message(FATAL_ERROR "${variable} is not set")
    endif()
endforeach()

# The window's pictures at their natural size and at twice the pixels, then the desktop's icons.
set(pictures
    carrefour.ico
    degagement-droit.ico
    degagement-gauche.ico
    fleche-jaune.png
    vorpel.jpg
    carrefour@2x.ico
    degagement-droit@2x.ico
    degagement-gauche@2x.ico
    fleche-jaune@2x.png
    vorpel@2x.jpg
    carrefour-16.png
    carrefour-32.png
    carrefour-48.png
    carrefour-64.png
    carrefour-128.png
    carrefour-256.png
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
# A file the generator writes that is missing from the list would go unchecked.
file(GLOB written RELATIVE "${OUTPUT_DIR}" "${OUTPUT_DIR}/*")
foreach(file IN LISTS written)
    if(NOT file IN_LIST pictures)
        list(APPEND failures "${file}: written but not compared")
    endif()
endforeach()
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

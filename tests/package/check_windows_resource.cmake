# SPDX-FileCopyrightText: 2026 Équipe Carrefour
# SPDX-License-Identifier: MIT

# Compiles the program's Windows resource script with the MinGW resource compiler and checks what
# a Windows program file built from it would carry: the window icon, unchanged, as its only icon,
# the manifest, and the version record with the project's version in French (France), Unicode,
# its accented texts read from the UTF-8 script as UTF-8.
# Prints "SKIPPED:" and stops when there is no MinGW resource compiler.
# Usage: cmake -DRC_FILE=... -DGENERATED_DIR=... -DPICTURES_DIR=... -DOUTPUT_DIR=...
#              -DVERSION=1.0.0.0 -DVERSION_TEXT=1.00 -P check_windows_resource.cmake
# GENERATED_DIR holds the generated VersionResource.h, PICTURES_DIR the icon carrefour.ico.

foreach(variable RC_FILE GENERATED_DIR PICTURES_DIR OUTPUT_DIR VERSION VERSION_TEXT)
    if(NOT DEFINED ${variable} OR "${${variable}}" STREQUAL "")
        message(FATAL_ERROR "${variable} is not set")
    endif()
endforeach()

find_program(WINDRES NAMES x86_64-w64-mingw32-windres i686-w64-mingw32-windres windres)
if(NOT WINDRES)
    message("SKIPPED: no MinGW resource compiler (Debian package binutils-mingw-w64-x86-64)")
    return()
endif()

# windres preprocesses with the MinGW C compiler, which binutils alone does not bring; any C
# preprocessor does for a resource script.
set(preprocessor_option "")
find_program(MINGW_GCC NAMES x86_64-w64-mingw32-gcc i686-w64-mingw32-gcc)
if(NOT MINGW_GCC)
    find_program(HOST_CPP NAMES cpp)
    if(NOT HOST_CPP)
        message("SKIPPED: no C preprocessor for ${WINDRES}")
        return()
    endif()
    set(preprocessor_option "--preprocessor=${HOST_CPP}")
endif()

file(REMOVE_RECURSE "${OUTPUT_DIR}")
file(MAKE_DIRECTORY "${OUTPUT_DIR}")
set(res "${OUTPUT_DIR}/carrefour.res")
set(ICON "${PICTURES_DIR}/carrefour.ico")
execute_process(
    COMMAND "${WINDRES}" ${preprocessor_option}
        "--include-dir=${GENERATED_DIR}" "--include-dir=${PICTURES_DIR}"
        --input-format=rc --output-format=res -o "${res}" "${RC_FILE}"
    RESULT_VARIABLE compile_result
    ERROR_VARIABLE compile_errors)
if(NOT compile_result EQUAL 0)
    message(FATAL_ERROR "${WINDRES} cannot compile ${RC_FILE}:\n${compile_errors}")
endif()

set(failures "")

# --- Reading the compiled resources -------------------------------------------------------------

file(READ "${res}" res_hex HEX)
file(READ "${ICON}" ico_hex HEX)

# Reads the little-endian unsigned number of byte_count bytes at byte offset from a hex string.
function(read_number hex offset byte_count out)
    set(value "")
    math(EXPR last "${byte_count} - 1")
    foreach(i RANGE ${last})
        math(EXPR position "2 * (${offset} + ${i})")
        string(SUBSTRING "${hex}" ${position} 2 byte)
        set(value "${byte}${value}")
    endforeach()
    math(EXPR value "0x${value}")
    set(${out} ${value} PARENT_SCOPE)
endfunction()

# A resource type or name: 0xFFFF and a number, or a zero-terminated UTF-16 string.
# Sets out to the number, or to "text", and next to the offset after it.
function(read_id hex offset out next)
    read_number("${hex}" ${offset} 2 first)
    if(first EQUAL 65535)
        math(EXPR number_offset "${offset} + 2")
        read_number("${hex}" ${number_offset} 2 number)
        math(EXPR after "${offset} + 4")
        set(${out} ${number} PARENT_SCOPE)
    else()
        set(after ${offset})
        set(unit ${first})
        while(NOT unit EQUAL 0)
            math(EXPR after "${after} + 2")
            read_number("${hex}" ${after} 2 unit)
        endwhile()
        math(EXPR after "${after} + 2")
        set(${out} text PARENT_SCOPE)
    endif()
    set(${next} ${after} PARENT_SCOPE)
endfunction()

# Walks the .res file: each entry is a header (data size, header size, type, name, then data
# version, memory flags, language, version and characteristics) followed by its data, and starts
# on a 4-byte boundary. Records, per resource type, its names, languages and data as hex.
string(LENGTH "${res_hex}" res_hex_length)
math(EXPR res_size "${res_hex_length} / 2")
set(offset 0)
set(resource_types "")
while(offset LESS res_size)
    read_number("${res_hex}" ${offset} 4 data_size)
    math(EXPR field "${offset} + 4")
    read_number("${res_hex}" ${field} 4 header_size)
    math(EXPR field "${offset} + 8")
    read_id("${res_hex}" ${field} type field)
    read_id("${res_hex}" ${field} name field)
    math(EXPR language_offset "${offset} + ${header_size} - 10")
    read_number("${res_hex}" ${language_offset} 2 language)
    math(EXPR data_start "2 * (${offset} + ${header_size})")
    math(EXPR data_hex_length "2 * ${data_size}")
    string(SUBSTRING "${res_hex}" ${data_start} ${data_hex_length} data)
    if(data_size GREATER 0)
        list(APPEND resource_types ${type})
        list(APPEND names_${type} ${name})
        list(APPEND languages_${type} ${language})
        list(APPEND data_${type} "${data}")
    endif()
    math(EXPR offset "((${offset} + ${header_size} + ${data_size} + 3) / 4) * 4")
endwhile()

set(RT_ICON 3)
set(RT_GROUP_ICON 14)
set(RT_VERSION 16)
set(RT_MANIFEST 24)
set(french_france 1036) # 0x040C

foreach(type ${RT_ICON} ${RT_GROUP_ICON} ${RT_VERSION} ${RT_MANIFEST})
    list(LENGTH data_${type} count)
    if(NOT count EQUAL 1)
        list(APPEND failures "${count} resources of type ${type} instead of one")
    elseif(NOT languages_${type} EQUAL french_france)
        list(APPEND failures "resource type ${type} in language ${languages_${type}}, not 1036")
    endif()
endforeach()

# --- The icon ------------------------------------------------------------------------------------

# The icon file holds one image: its directory entry gives the image's size and place.
read_number("${ico_hex}" 4 2 ico_count)
read_number("${ico_hex}" 14 4 ico_image_size)
read_number("${ico_hex}" 18 4 ico_image_offset)
math(EXPR ico_start "2 * ${ico_image_offset}")
math(EXPR ico_length "2 * ${ico_image_size}")
string(SUBSTRING "${ico_hex}" ${ico_start} ${ico_length} ico_image)
if(NOT ico_count EQUAL 1)
    list(APPEND failures "${ICON} holds ${ico_count} images instead of one")
endif()
if(NOT "${data_${RT_ICON}}" STREQUAL "${ico_image}")
    list(APPEND failures "the program icon is not the image of ${ICON}")
endif()

# The group entry describes that image: width, height, colour count, reserved, planes, bits per
# pixel, size in bytes and the number of the icon resource.
if("${data_${RT_GROUP_ICON}}" STREQUAL "")
    list(APPEND failures "no icon group")
else()
    set(group "${data_${RT_GROUP_ICON}}")
    read_number("${group}" 4 2 group_count)
    read_number("${group}" 6 1 width)
    read_number("${group}" 7 1 height)
    read_number("${group}" 8 1 colours)
    read_number("${group}" 12 2 bits)
    read_number("${group}" 14 4 bytes)
    read_number("${group}" 18 2 icon_number)
    set(described "${group_count} image ${width} x ${height}, ${colours} colours, ${bits} bits")
    if(NOT described STREQUAL "1 image 32 x 32, 16 colours, 4 bits")
        list(APPEND failures "icon group describes ${described}")
    endif()
    if(NOT bytes EQUAL ico_image_size OR NOT "${icon_number}" STREQUAL "${names_${RT_ICON}}")
        list(APPEND failures "icon group does not point to the icon")
    endif()
endif()

# --- The version record --------------------------------------------------------------------------

# The fixed part starts with its signature 0xFEEF04BD, then the structure version, the file
# version (major << 16 | minor, then patch << 16 | tweak) and the product version.
string(FIND "${data_${RT_VERSION}}" "bd04effe" signature_position)
if(signature_position LESS 0)
    list(APPEND failures "no fixed version information")
else()
    math(EXPR fixed "${signature_position} / 2")
    string(REPLACE "." ";" VERSION_NUMBERS "${VERSION}")
    list(GET VERSION_NUMBERS 0 major)
    list(GET VERSION_NUMBERS 1 minor)
    list(GET VERSION_NUMBERS 2 patch)
    list(GET VERSION_NUMBERS 3 tweak)
    math(EXPR expected_ms "(${major} << 16) | ${minor}")
    math(EXPR expected_ls "(${patch} << 16) | ${tweak}")
    foreach(field_name file product)
        if(field_name STREQUAL file)
            math(EXPR ms_offset "${fixed} + 8")
        else()
            math(EXPR ms_offset "${fixed} + 16")
        endif()
        math(EXPR ls_offset "${ms_offset} + 4")
        read_number("${data_${RT_VERSION}}" ${ms_offset} 4 ms)
        read_number("${data_${RT_VERSION}}" ${ls_offset} 4 ls)
        if(NOT ms EQUAL expected_ms OR NOT ls EQUAL expected_ls)
            list(APPEND failures
                "binary ${field_name} version ${ms}/${ls}, not ${expected_ms}/${expected_ls}")
        endif()
    endforeach()
endif()

# The strings, read back through the resource compiler's own decompiler.
execute_process(
    COMMAND "${WINDRES}" --input-format=res --output-format=rc -i "${res}"
    RESULT_VARIABLE decompile_result
    OUTPUT_VARIABLE decompiled
    ERROR_VARIABLE decompile_errors)
if(NOT decompile_result EQUAL 0)
    message(FATAL_ERROR "${WINDRES} cannot read back ${res}:\n${decompile_errors}")
endif()
file(WRITE "${OUTPUT_DIR}/carrefour-decompiled.rc" "${decompiled}")

string(REPLACE "." ", " version_commas "${VERSION}")
string(REPLACE "." "\\." version_text_pattern "${VERSION_TEXT}")
set(expected_lines
    "FILEVERSION ${version_commas}"
    "PRODUCTVERSION ${version_commas}"
    "BLOCK \"040C04B0\""
    "VALUE \"FileVersion\", \"${version_text_pattern}\""
    "VALUE \"ProductVersion\", \"${version_text_pattern}\""
    "VALUE \"ProductName\", \"[^\"]+\""
    # « É » is U+00C9, octal 311, which the decompiler writes as an escape in a wide string;
    # read as Windows-1252, the script's UTF-8 would give two characters instead.
    "VALUE \"CompanyName\", L\"\\\\311quipe Carrefour\""
    "VALUE \"Translation\", 0x40c, 1200")
foreach(pattern IN LISTS expected_lines)
    if(NOT decompiled MATCHES "\n *${pattern}\n")
        list(APPEND failures "no line matching '${pattern}'")
    endif()
endforeach()

if(failures)
    list(JOIN failures "\n  " report)
    message(FATAL_ERROR "${RC_FILE}:\n  ${report}\nread back:\n${decompiled}")
endif()
message(STATUS "${RC_FILE}: icon and version record as expected")

# SPDX-FileCopyrightText: 2026 Équipe Carrefour
# SPDX-License-Identifier: MIT
#
# Where the Windows build finds its Qt: the one scripts/qt-windows.sh builds from Debian's own
# qt6-base source, of the same version as the build machine's moc, rcc and uic, into a cache
# outside the source tree (CARREFOUR_QT_WINDOWS overrides the folder). Included by the MinGW
# toolchain file; `cmake -P` on this file prints the version and the folder, for the script.
include(${CMAKE_CURRENT_LIST_DIR}/QtCache.cmake)
set(CARREFOUR_QT_WINDOWS_VERSION 6.4.2)
carrefour_qt_cache_prefix(CARREFOUR_QT_WINDOWS_PREFIX ${CARREFOUR_QT_WINDOWS_VERSION} mingw64
    CARREFOUR_QT_WINDOWS)

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    execute_process(COMMAND ${CMAKE_COMMAND} -E echo
        "${CARREFOUR_QT_WINDOWS_VERSION} ${CARREFOUR_QT_WINDOWS_PREFIX}")
endif()

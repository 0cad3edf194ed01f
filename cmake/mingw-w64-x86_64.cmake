# SPDX-FileCopyrightText: 2026 Équipe Carrefour
# SPDX-License-Identifier: MIT
#
# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (the posix thread model, which
# std::thread and Qt need). Used by the `windows` preset and by scripts/qt-windows.sh's Qt build.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

# Libraries and headers come from the MinGW sysroot and from the cross-built Qt; programs from
# the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The Windows Qt of scripts/qt-windows.sh, whose code generators are the build machine's.
include(${CMAKE_CURRENT_LIST_DIR}/QtWindows.cmake)
list(APPEND CMAKE_PREFIX_PATH ${CARREFOUR_QT_WINDOWS_PREFIX})
list(APPEND CMAKE_FIND_ROOT_PATH ${CARREFOUR_QT_WINDOWS_PREFIX})
set(QT_HOST_PATH /usr CACHE PATH "The build machine's Qt, whose moc, rcc and uic the build runs")
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake CACHE PATH
    "The CMake packages of the build machine's Qt")

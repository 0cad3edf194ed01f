#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Équipe Carrefour
# SPDX-License-Identifier: MIT
#
# Builds, once per machine, the Qt that the Windows program links against: Debian's own qt6-base
# source package cross-built with MinGW-w64 into the cache that cmake/QtWindows.cmake names. Only
# Core, Gui, Widgets and the Windows platform plugin are built. scripts/qt-cache.sh does the
# fetching, building and stamping, and says how a finished cache is recognised.
#
# CARREFOUR_QT_JOBS sets the build's parallel jobs (default: all cores).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# shellcheck source=scripts/qt-cache.sh
source "$root/scripts/qt-cache.sh"
platform=Windows
read -r version prefix < <(cmake -P "$root/cmake/QtWindows.cmake")
jobs=${CARREFOUR_QT_JOBS:-$(nproc)}
toolchain=$root/cmake/mingw-w64-x86_64.cmake

# The build options; they are also the stamp's contents, so that changing them rebuilds the cache.
configure_options=(
    -release -shared -prefix "$prefix"
    -xplatform win32-g++ -qt-host-path /usr
    -nomake examples -nomake tests
    # what the program does not use
    -no-opengl -no-feature-vulkan -no-dbus -no-feature-network -no-feature-sql
    -no-feature-printsupport -no-feature-xml -no-feature-concurrent -no-feature-testlib
    # Debian's source drops the tablet library
    -no-feature-tabletevent
    # no MinGW build of these exists in Debian: the copies inside Qt's source
    -qt-zlib -qt-libpng -qt-libjpeg -qt-pcre -qt-harfbuzz -qt-doubleconversion
)
cmake_options=(-G Ninja -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake)
# The stamp names the toolchain file by its contents, not its place, so that every checkout of
# the same sources finds the cache complete.
stamp_text="qt6-base $version mingw64: ${configure_options[*]} -- ${cmake_options[*]}"
stamp_text+=" toolchain $(sha256sum <"$toolchain" | cut -d' ' -f1)"
key_files=(
    bin/Qt6Core.dll bin/Qt6Gui.dll bin/Qt6Widgets.dll
    plugins/platforms/qwindows.dll plugins/styles/qwindowsvistastyle.dll
    plugins/imageformats/qico.dll plugins/imageformats/qjpeg.dll
    lib/cmake/Qt6/Qt6Config.cmake lib/cmake/Qt6Widgets/Qt6WidgetsConfig.cmake
    share/carrefour/qt6-base.source share/carrefour/qt6-base.copyright
)

qt_cache_main

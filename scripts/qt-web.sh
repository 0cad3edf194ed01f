#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Équipe Carrefour
# SPDX-License-Identifier: MIT
#
# Builds, once per machine, the Qt that the web program links against: Debian's own qt6-base
# source package built for WebAssembly with Debian's emscripten, static and single-threaded, into
# the cache that cmake/QtWeb.cmake names. Only Core, Gui, Widgets and the WebAssembly platform
# are built. scripts/qt-cache.sh does the fetching, building and stamping, and says how a
# finished cache is recognised.
#
# CARREFOUR_QT_JOBS sets the build's parallel jobs (default: all cores, at most 8).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# shellcheck source=scripts/qt-cache.sh
source "$root/scripts/qt-cache.sh"
# shellcheck source=scripts/emsdk.sh
source "$root/scripts/emsdk.sh"
platform=WebAssembly
read -r version prefix < <(cmake -P "$root/cmake/QtWeb.cmake")
jobs=${CARREFOUR_QT_JOBS:-$(($(nproc) < 8 ? $(nproc) : 8))}
toolchain=$emscripten_toolchain

# The build options; they are also the stamp's contents, so that changing them rebuilds the cache.
configure_options=(
    -release -static -prefix "$prefix"
    -platform wasm-emscripten -qt-host-path /usr
    -nomake examples -nomake tests
    # what the program does not use
    -no-dbus -no-feature-network -no-feature-sql
    -no-feature-printsupport -no-feature-xml -no-feature-concurrent -no-feature-testlib
    # nor this, which a visitor would download all the same: the widgets, dialogs, formats and
    # models that the window never makes, and Qt compiled for size
    -optimize-size
    -no-feature-style-stylesheet -no-feature-commandlinkbutton -no-feature-datetimeedit
    -no-feature-splashscreen -no-feature-lcdnumber -no-feature-fontcombobox
    -no-feature-toolbox -no-feature-dockwidget -no-feature-mdiarea -no-feature-statusbar
    -no-feature-dial -no-feature-graphicsview
    -no-feature-graphicseffect -no-feature-syntaxhighlighter -no-feature-calendarwidget
    -no-feature-keysequenceedit -no-feature-colordialog -no-feature-filedialog
    -no-feature-fontdialog -no-feature-progressdialog -no-feature-inputdialog
    -no-feature-errormessage -no-feature-wizard -no-feature-datawidgetmapper
    -no-feature-columnview -no-feature-fscompleter -no-feature-undoview -no-feature-splitter
    -no-feature-tablewidget -no-feature-treewidget -no-feature-listwidget -no-feature-textbrowser
    -no-feature-sessionmanager -no-feature-textmarkdownreader -no-feature-textmarkdownwriter
    -no-feature-textodfwriter -no-feature-movie -no-feature-imageformat_bmp
    -no-feature-imageformat_ppm -no-feature-imageformat_xbm -no-feature-pdf
    -no-feature-systemtrayicon -no-feature-undocommand -no-feature-undostack
    -no-feature-undogroup -no-feature-commandlineparser
    -no-feature-xmlstream -no-feature-xmlstreamreader -no-feature-xmlstreamwriter
    -no-feature-filesystemwatcher -no-feature-transposeproxymodel
    -no-feature-concatenatetablesproxymodel -no-feature-identityproxymodel
    -no-feature-jalalicalendar -no-feature-islamiccivilcalendar
    # the copies inside Qt's source, built with the same compiler
    -qt-zlib -qt-libpng -qt-libjpeg -qt-pcre -qt-harfbuzz -qt-freetype -qt-doubleconversion
)
cmake_options=(-G Ninja -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake)
stamp_text="qt6-base $version wasm: ${configure_options[*]} -- ${cmake_options[*]}"
stamp_text+=" emscripten $(emscripten_version)"
key_files=(
    lib/libQt6Core.a lib/libQt6Gui.a lib/libQt6Widgets.a
    plugins/platforms/libqwasm.a
    lib/cmake/Qt6/Qt6Config.cmake lib/cmake/Qt6Widgets/Qt6WidgetsConfig.cmake
    lib/cmake/Qt6/qt.toolchain.cmake plugins/platforms/qtloader.js
    share/carrefour/qt6-base.source share/carrefour/qt6-base.copyright
)

qt_cache_prepare() {
    emsdk_prepare "$work/emsdk"
}

qt_cache_main

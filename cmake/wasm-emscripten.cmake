# SPDX-FileCopyrightText: 2026 Équipe Carrefour
# SPDX-License-Identifier: MIT
#
# Building for WebAssembly with Debian's emscripten against the Qt that scripts/qt-web.sh builds:
# Qt's own toolchain file, which loads emscripten's. Used by the `web` preset; scripts/web.sh sets
# the SDK environment Qt's toolchain and emcc look for (scripts/emsdk.sh).
include(${CMAKE_CURRENT_LIST_DIR}/QtWeb.cmake)
set(QT_CHAINLOAD_TOOLCHAIN_FILE /usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
include(${CARREFOUR_QT_WEB_PREFIX}/lib/cmake/Qt6/qt.toolchain.cmake)

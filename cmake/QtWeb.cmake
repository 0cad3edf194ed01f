# SPDX-FileCopyrightText: 2026 Équipe Carrefour
# SPDX-License-Identifier: MIT
#
# Where the web build finds its Qt: the one scripts/qt-web.sh builds for WebAssembly from Debian's
# own qt6-base source, of the same version as the build machine's moc, rcc and uic, into a cache
# outside the source tree (CARREFOUR_QT_WEB overrides the folder). Included by the emscripten
# toolchain file; `cmake -P` on this file prints the version and the folder, for the script.
include(${CMAKE_CURRENT_LIST_DIR}/QtCache.cmake)
set(CARREFOUR_QT_WEB_VERSION 6.4.2)
carrefour_qt_cache_prefix(CARREFOUR_QT_WEB_PREFIX ${CARREFOUR_QT_WEB_VERSION} wasm CARREFOUR_QT_WEB)

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    execute_process(COMMAND ${CMAKE_COMMAND} -E echo
        "${CARREFOUR_QT_WEB_VERSION} ${CARREFOUR_QT_WEB_PREFIX}")
endif()

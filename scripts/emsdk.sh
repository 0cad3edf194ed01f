#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Équipe Carrefour
# SPDX-License-Identifier: MIT
#
# Debian's emscripten as Qt's WebAssembly build expects to find it: Qt's configure and its
# toolchain look for an SDK folder named by EMSDK, with a `.emscripten` file and the compiler
# drivers in it; a folder of links to Debian's own drivers serves. Sourced by scripts/qt-web.sh
# and scripts/web.sh, not run.

# shellcheck disable=SC2034 # for the scripts that source this one
emscripten_toolchain=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake

emscripten_version() {
    emcc --version | sed -nE '1s/.* ([0-9]+\.[0-9]+\.[0-9]+).*/\1/p'
}

# emsdk_prepare FOLDER: makes FOLDER such an SDK and exports what emcc and Qt need.
emsdk_prepare() {
    local folder=$1 tool
    mkdir -p "$folder/upstream/emscripten" "$folder/upstream/bin"
    for tool in emcc em++ emar emranlib emcmake emconfigure emmake em-config emrun emsize emnm; do
        if [[ -x /usr/bin/$tool ]]; then
            ln -sfn "/usr/bin/$tool" "$folder/$tool"
            ln -sfn "/usr/bin/$tool" "$folder/upstream/emscripten/$tool"
        fi
    done
    ln -sfn /usr/share/emscripten/cmake "$folder/upstream/emscripten/cmake"
    # Qt reads the root's place below the SDK from this line, written as an SDK writes it.
    # shellcheck disable=SC2016 # a line of Python, not of shell
    echo "EMSCRIPTEN_ROOT = emsdk_path + '/upstream/emscripten'" >"$folder/.emscripten"
    export EMSDK=$folder
    export EMSDK_PYTHON=/usr/bin/python3
    # emcc's JavaScript tools need Debian's acorn, which another node does not look for.
    export NODE_PATH=/usr/share/nodejs
}

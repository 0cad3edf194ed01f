#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Équipe Carrefour
# SPDX-License-Identifier: MIT
#
# Installs what building, running and testing need and is missing, builds the Windows program
# and packages it, builds the web page and the controller's tests for WebAssembly, builds the
# sanitizer build and every other documented preset, runs every test, then builds and runs the
# fuzzer where clang is installed. The tests run with TMPDIR set to a fresh folder of their own:
# every test writes under the build tree or into a temporary folder it removes, so the run
# fails, naming what is left, when anything remains in it.
set -euo pipefail
cd "$(dirname "$0")"

scripts/deps.sh test
# The Windows program for the windows label: Qt for Windows once per machine (minutes, with its
# progress), then the windows preset, its installer and its zip.
scripts/windows.sh
# The web page for the web label: Qt for WebAssembly once per machine (minutes, with its
# progress), then the web preset into build/web; and the controller's tests built for
# WebAssembly, run under Node below.
scripts/web.sh >/dev/null
cmake --preset web-tests
cmake --build --preset web-tests
cmake --preset dev
cmake --build --preset dev

# The other builds the README and HACKING.md name, one preset a line; dev, windows and fuzz are
# made apart. Each is configured and built, so that none breaks unseen; their tests are the dev
# build's, run once below. Ccache shares what they compile alike (the same source, compiler and
# options, in any build/<preset> folder), so that after the first they cost seconds.
presets=(
    release
    run
    package
    bench
)
build_preset() (
    local log=build/$1-build.log
    if command -v ccache >/dev/null 2>&1; then
        export CMAKE_CXX_COMPILER_LAUNCHER=ccache CCACHE_DIR=${CCACHE_DIR:-$PWD/build/ccache} \
            CCACHE_BASEDIR=$PWD
    fi
    SECONDS=0
    if ! { cmake --preset "$1" && cmake --build --preset "$1"; } >"$log" 2>&1; then
        tail -n 40 "$log" >&2
        echo "FAILED: the $1 preset does not build; its log: $log" >&2
        return 1
    fi
    echo "the $1 preset builds ($SECONDS s)"
)
broken=()
for preset in "${presets[@]}"; do
    build_preset "$preset" || broken+=("$preset")
done
if ((${#broken[@]} > 0)); then
    echo "FAILED: presets that do not build: ${broken[*]}" >&2
    exit 1
fi

tests_tmp=$(mktemp -d)
trap 'rm -rf "$tests_tmp"' EXIT
# Each ctest run gets an empty temporary folder and must leave it empty.
run_ctest() {
    local status=0 left
    TMPDIR=$tests_tmp ctest "$@" || status=$?
    mapfile -t left < <(find "$tests_tmp" -mindepth 1 -maxdepth 1 -printf '%f\n' | sort)
    if ((${#left[@]} > 0)); then
        echo "FAILED: the tests left these in the temporary folder:" >&2
        printf '  %s\n' "${left[@]}" >&2
        status=1
    fi
    find "$tests_tmp" -mindepth 1 -delete
    return "$status"
}

# Here the Windows and web tests fail, rather than skip, without the package or the page.
CARREFOUR_WINDOWS_REQUIRED=1 CARREFOUR_WEB_REQUIRED=1 run_ctest --preset dev --parallel "$(nproc)"
run_ctest --preset web-tests --parallel "$(nproc)"

# The controller's fuzzer, a clang build of its own.
if command -v clang++ >/dev/null 2>&1; then
    cmake --preset fuzz
    cmake --build --preset fuzz
    run_ctest --preset fuzz
else
    echo "note: the fuzzer is skipped: clang++ is missing (Debian: clang and libclang-rt-dev)."
fi

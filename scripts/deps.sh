#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Équipe Carrefour
# SPDX-License-Identifier: MIT
#
# Installs the Debian packages that are missing from one of three sets:
#   scripts/deps.sh run      what building and running the program needs, a virtual X display
#                            included for a machine without a desktop (./run.sh)
#   scripts/deps.sh package  that, and what making the Debian package needs (cpack -G DEB)
#   scripts/deps.sh test     all that, and what the tests, benchmarks and checks add
#                            (./test.sh); also what it does without an argument
# Installing needs root: run as root, or as a user who may use sudo. apt's and dpkg's output goes
# to build/deps.log; the terminal shows one line, « Installation de N paquets », and the log's path
# if it fails. Nothing is printed when every package is there. Everything goes to standard error,
# so that a caller's standard output holds only what the caller prints.
set -euo pipefail
exec >&2
cd "$(dirname "$0")/.."

run_packages=(
    # building
    g++ cmake ninja-build pkg-config
    # the window, and the toolkit's own texts in French
    qt6-base-dev qt6-base-dev-tools libgl-dev fonts-dejavu-core qt6-translations-l10n
    # the window on a Wayland desktop, and the beep there, where the window system has no bell:
    # the sound theme through libcanberra, on ALSA or, on a desktop with a sound server,
    # PulseAudio or PipeWire
    qt6-wayland libcanberra-dev libasound2-dev sound-theme-freedesktop libcanberra-pulse
    # a virtual X display without a desktop, and the screenshot of the window on it
    xvfb xauth xdotool imagemagick
)
package_packages=(
    # the Debian package's dependencies, which dpkg-shlibdeps works out with file's help
    dpkg-dev file
)
test_packages=(
    # tests and benchmarks
    googletest libgtest-dev libbenchmark-dev libx11-dev x11-utils
    # the start-up counted in instructions, to the first painted frame
    valgrind
    # installation and packaging checks: the package's checker, licences, manual pages
    desktop-file-utils appstream binutils-mingw-w64-x86-64 lintian reuse man-db
    # rendering the trace tool's timing diagram
    librsvg2-bin
    # the French locale the tests make where the machine lacks it, with localedef
    locales
    # the compiler cache that lets ./test.sh build every preset at little more than one's cost
    ccache
    # the static checks: layout, clang-tidy, the shell scripts
    clang-format clang-tidy shellcheck
    # fuzzing the controller with libFuzzer
    clang libclang-rt-14-dev
    # the window as assistive technology reads it, on a private session bus
    at-spi2-core python3-pyatspi dbus dbus-x11 python3-lxml
    # a headless Wayland compositor, where the beep is heard
    weston
    # the traffic simulator the trace tool's scenario runs in
    sumo sumo-tools
    # the Windows program: Qt's source through apt (unpacked by dpkg-dev, above), the MinGW-w64
    # cross-compiler, the NSIS installer maker, and Wine to run and test the result, reading its
    # version record with pefile and its context menu with tesseract (French)
    g++-mingw-w64-x86-64-posix nsis unzip wine wine64 python3-pefile
    tesseract-ocr tesseract-ocr-fra
    # the window in a web browser: Qt for WebAssembly built with emscripten (and binaryen's
    # optimiser), the controller's tests run under Node, and the page driven in headless Chromium
    # over the DevTools protocol
    emscripten binaryen nodejs chromium python3-websocket
)

case ${1:-test} in
run) packages=("${run_packages[@]}") ;;
package) packages=("${run_packages[@]}" "${package_packages[@]}") ;;
test) packages=("${run_packages[@]}" "${package_packages[@]}" "${test_packages[@]}") ;;
*)
    echo "Usage: scripts/deps.sh [run|package|test]"
    exit 2
    ;;
esac

missing=()
if command -v dpkg-query >/dev/null 2>&1; then
    for package in "${packages[@]}"; do
        status=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)
        if [[ "$status" != installed ]]; then
            missing+=("$package")
        fi
    done
else
    missing=("${packages[@]}")
fi

if [[ ${#missing[@]} -eq 0 ]]; then
    exit 0
fi

if ! command -v apt-get >/dev/null 2>&1; then
    echo "This is not a Debian or Ubuntu system: install the equivalents of these"
    echo "Debian packages with your system's package manager, then run again:"
    echo "  ${missing[*]}"
    exit 1
fi

as_root=()
if [[ $(id -u) -ne 0 ]]; then
    if ! command -v sudo >/dev/null 2>&1; then
        echo "Missing packages; install them as root, then run again:"
        echo "  apt-get install ${missing[*]}"
        exit 1
    fi
    as_root=(sudo)
fi

mkdir -p build
log=$PWD/build/deps.log
if ((${#missing[@]} == 1)); then
    echo "Installation d’un paquet"
else
    echo "Installation de ${#missing[@]} paquets"
fi
export DEBIAN_FRONTEND=noninteractive
if ! { "${as_root[@]}" apt-get update -q && "${as_root[@]}" apt-get install -y -q \
    --no-install-recommends "${missing[@]}"; } >"$log" 2>&1 </dev/null; then
    echo "L’installation a échoué ; le journal : $log"
    exit 1
fi

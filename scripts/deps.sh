#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Équipe Carrefour
# SPDX-License-Identifier: MIT
#
# Installs the Debian packages that are missing from one of two sets:
#   scripts/deps.sh run    what building and running the program needs, a virtual X display
#                          included for a machine without a desktop (./run.sh)
#   scripts/deps.sh test   that, and what the tests, benchmarks and checks add (./test.sh);
#                          also what it does without an argument
# Everything it and apt print goes to standard error, so that a caller's standard output holds
# only what the caller prints.
set -euo pipefail
exec >&2

run_packages=(
    # building
    g++ cmake ninja-build pkg-config
    # the window, and the toolkit's own texts in French
    qt6-base-dev qt6-base-dev-tools libgl-dev fonts-dejavu-core qt6-translations-l10n
    # a virtual X display without a desktop, and the screenshot of the window on it
    xvfb xauth xdotool imagemagick
)
test_packages=(
    # tests and benchmarks
    googletest libgtest-dev libbenchmark-dev libx11-dev x11-utils
    # installation and packaging checks: the package, its checker, licences, manual pages
    dpkg-dev desktop-file-utils appstream binutils-mingw-w64-x86-64 lintian reuse man-db
    # rendering the trace tool's timing diagram
    librsvg2-bin
    # the static checks: layout, clang-tidy, the shell scripts
    clang-format clang-tidy shellcheck
    # fuzzing the controller with libFuzzer
    clang libclang-rt-14-dev
    # the window as assistive technology reads it, on a private session bus
    at-spi2-core python3-pyatspi dbus dbus-x11 python3-lxml
    # the traffic simulator the trace tool's scenario runs in
    sumo sumo-tools
)

case ${1:-test} in
run) packages=("${run_packages[@]}") ;;
test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
*)
    echo "Usage: scripts/deps.sh [run|test]"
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
    echo "This is not a Debian or Ubuntu system: install the equivalents of these" >&2
    echo "Debian packages with your system's package manager, then run again:" >&2
    echo "  ${missing[*]}" >&2
    exit 1
fi

sudo=()
if [[ $(id -u) -ne 0 ]]; then
    if ! command -v sudo >/dev/null 2>&1; then
        echo "Missing packages, and no sudo to install them as root:" >&2
        echo "  apt-get install ${missing[*]}" >&2
        exit 1
    fi
    sudo=(sudo)
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"

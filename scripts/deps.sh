#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need, and only
# those that are missing. Usage: scripts/deps.sh
set -euo pipefail

packages=(
    # build
    g++ cmake ninja-build pkg-config
    # tests and benchmarks
    googletest libgtest-dev libbenchmark-dev libx11-dev
    # the window
    qt6-base-dev qt6-base-dev-tools libgl-dev fonts-dejavu-core
    # a virtual X display for the real-window test and for running without a desktop
    xvfb xauth xdotool imagemagick x11-utils
    # installation and packaging checks
    dpkg-dev desktop-file-utils appstream binutils-mingw-w64-x86-64
    # rendering the trace tool's timing diagram
    librsvg2-bin
    # fuzzing the controller with libFuzzer
    clang libclang-rt-14-dev
    # the toolkit's French catalogue, built into the program; the window read through
    # AT-SPI on a private session bus, as a screen reader reads it
    qt6-translations-l10n at-spi2-core python3-pyatspi dbus-daemon
)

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

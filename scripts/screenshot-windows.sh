#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Équipe Carrefour
# SPDX-License-Identifier: MIT

# Regenerates docs/screenshot-windows.png, the picture of the Windows program in the README:
# builds and packages it (scripts/windows.sh), runs carrefour.exe from the zip under Wine, in a
# prefix of its own on a private virtual X display, and saves its window a moment after
# start-up, when the first steps of the cycle are drawn, as scripts/screenshot.sh does on Linux.
# Usage: scripts/screenshot-windows.sh
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=scripts/xvfb.sh
source scripts/xvfb.sh
# shellcheck source=scripts/wine.sh
source scripts/wine.sh

# The window is found by its class, the program file's name under Wine.
readonly window_class='carrefour\.exe'
readonly output=docs/screenshot-windows.png

fail() {
    echo "screenshot-windows: $*" >&2
    exit 1
}

scripts/windows.sh >/dev/null
zip=$(ls build/windows/carrefour-*-win64.zip)
root=$(pwd)

open_session carrefour-screenshot-windows
start_xvfb "$work" || fail "Xvfb did not start"
need_wine
open_prefix
unzip -q "$root/$zip" -d "$work/zip"
wine "$(find "$work/zip" -name carrefour.exe)" >"$work/program.log" 2>&1 &
program_pid=$!
track "$program_pid"
# Long enough after the window shows for a tick of the timer or two.
capture_window "$work" "$program_pid" "$window_class" "$work/window.png" 2 ||
    fail "the window could not be captured"
# Without the metadata ImageMagick adds (times, comments), the file changes only with the window.
convert "$work/window.png" -strip -define png:exclude-chunks=date,time "$root/$output"
echo "$output: $(identify -format '%w x %h' "$root/$output")"

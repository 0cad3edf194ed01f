#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Équipe Carrefour
# SPDX-License-Identifier: MIT

# Regenerates docs/screenshot.png, the picture of the window in the README and the metainfo:
# builds the program (the run preset), runs it on a private virtual X display and saves its
# window a moment after start-up, when the first steps of the cycle are drawn.
# Usage: scripts/screenshot.sh
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=scripts/xvfb.sh
source scripts/xvfb.sh

# The window is found by its class, the program's application name.
readonly window_class=carrefour
readonly output=docs/screenshot.png

scripts/deps.sh run
cmake --preset run >&2
cmake --build --preset run >&2

open_session carrefour-screenshot

start_xvfb "$work" || {
    echo "screenshot: Xvfb did not start" >&2
    exit 1
}
QT_QPA_PLATFORM=xcb build/run/app/carrefour &
program_pid=$!
track "$program_pid"
# Long enough after the window shows for a tick of the timer or two.
capture_window "$work" "$program_pid" "$window_class" "$work/window.png" 2 || {
    echo "screenshot: the window could not be captured" >&2
    exit 1
}
# Without the metadata ImageMagick adds (times, comments), the file changes only with the window.
mkdir -p "$(dirname "$output")"
convert "$work/window.png" -strip -define png:exclude-chunks=date,time "$output"
echo "$output: $(identify -format '%w x %h' "$output")"

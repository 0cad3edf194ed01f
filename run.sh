#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Équipe Carrefour
# SPDX-License-Identifier: MIT
#
# Installs what running needs and is missing, builds the program alone (the run preset)
# and opens the window: on the desktop when there is one; otherwise on a virtual X
# display, where a screenshot of the window is saved to build/screenshot.png, whose
# path is then the only thing on standard output. Ctrl+C ends it.
set -euo pipefail
cd "$(dirname "$0")"
# shellcheck source=scripts/xvfb.sh
source scripts/xvfb.sh

scripts/deps.sh run
cmake --preset run >&2
cmake --build --preset run >&2

if [[ -n ${DISPLAY:-} || -n ${WAYLAND_DISPLAY:-} ]]; then
    exec build/run/app/carrefour
fi

echo "No display (DISPLAY and WAYLAND_DISPLAY are unset): running on a virtual X display, Ctrl+C ends it." >&2

# The window is found by its class, the program's application name.
readonly window_class=carrefour
readonly screenshot=$PWD/build/screenshot.png

# The programs started in the background ignore the terminal's Ctrl+C; the script
# ends them on its way out.
open_session carrefour-run

rm -f "$screenshot"
start_xvfb "$work" || {
    echo "Xvfb did not start." >&2
    exit 1
}
QT_QPA_PLATFORM=xcb build/run/app/carrefour &
program_pid=$!
track "$program_pid"
if capture_window "$work" "$program_pid" "$window_class" "$screenshot"; then
    echo "$screenshot"
elif kill -0 "$program_pid" 2>/dev/null; then
    echo "No screenshot: the window could not be captured." >&2
fi

status=0
wait "$program_pid" || status=$?
exit "$status"

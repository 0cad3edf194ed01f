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

scripts/deps.sh run
cmake --preset run >&2
cmake --build --preset run >&2

if [[ -n ${DISPLAY:-} || -n ${WAYLAND_DISPLAY:-} ]]; then
    exec build/run/app/carrefour
fi

echo "No display (DISPLAY and WAYLAND_DISPLAY are unset): running on a virtual X display, Ctrl+C ends it." >&2

# Runs under xvfb-run: starts the program, saves the screenshot once the window is
# up and drawn, prints its path, then lasts as long as the program.
# shellcheck disable=SC2317 # run through bash -c
on_virtual_display() {
    set -euo pipefail
    local state=$1 screenshot=$2
    local caption_regex='^Simulation feux de signalisation \(Vorpel78\)$'
    local program search window colours i

    QT_QPA_PLATFORM=xcb build/run/app/carrefour &
    program=$!
    echo "$program" >"$state/pid"
    if [[ -e $state/stop ]]; then
        kill -TERM "$program" 2>/dev/null || true
    fi

    xdotool search --sync --onlyvisible --name "$caption_regex" >"$state/window" 2>/dev/null &
    search=$!
    while kill -0 "$search" 2>/dev/null; do
        if ! kill -0 "$program" 2>/dev/null; then
            kill "$search" 2>/dev/null || true
            wait "$program"
            return
        fi
        sleep 0.1
    done
    window=$(head -n 1 "$state/window")

    # Until its first paint the window shows a single colour. import waits for a click
    # when the window has gone, hence the bound.
    for ((i = 0; i < 100; i++)); do
        kill -0 "$program" 2>/dev/null || break
        timeout 10 import -window "$window" "$state/shot.png" 2>/dev/null || break
        colours=$(timeout 10 convert "$state/shot.png" -format '%k' info: 2>/dev/null || echo 0)
        if ((colours > 1)); then
            mv "$state/shot.png" "$screenshot"
            echo "$screenshot"
            break
        fi
        sleep 0.1
    done
    if [[ ! -e $state/stop && ! -e $screenshot ]]; then
        echo "No screenshot: the window could not be captured." >&2
    fi

    wait "$program"
}

state=$(mktemp -d "${TMPDIR:-/tmp}/carrefour-run.XXXXXX")
trap 'rm -rf "$state"' EXIT
rm -f build/screenshot.png

# Ends the program, which lets xvfb-run close the virtual display and clean up after
# itself; the stop mark covers a program not started yet. $1: the exit status to give.
# shellcheck disable=SC2317 # run by the trap
stop_program() {
    interrupted=$1
    : >"$state/stop"
    if [[ -s $state/pid ]]; then
        kill -TERM "$(<"$state/pid")" 2>/dev/null || true
    fi
}
interrupted=
trap 'stop_program 130' INT
trap 'stop_program 143' TERM
trap 'stop_program 129' HUP

# In a session of its own, so that the terminal's Ctrl+C reaches only this script.
setsid -w xvfb-run -a -s '-screen 0 1024x768x24' \
    bash -c "$(declare -f on_virtual_display); on_virtual_display \"\$@\"" on_virtual_display \
    "$state" "$PWD/build/screenshot.png" &
runner=$!
while :; do
    status=0
    wait "$runner" || status=$?
    kill -0 "$runner" 2>/dev/null || break
done
if [[ -n $interrupted ]]; then
    exit "$interrupted"
fi
exit "$status"

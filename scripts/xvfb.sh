#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Équipe Carrefour
# SPDX-License-Identifier: MIT

# Functions for the scripts that run the program on a private virtual X display;
# sourced, not run.

# start_xvfb WORK [XVFB_OPTION...]: starts Xvfb on the first free display number,
# which the server reports itself, so that runs side by side never collide; a fresh
# cookie in WORK/Xauthority lets only this script's clients connect. Sets xvfb_pid
# and exports DISPLAY and XAUTHORITY. Returns 1, with the server's log on standard
# error, when no display comes within 30 s.
start_xvfb() {
    local work=$1 cookie i
    shift
    export XAUTHORITY=$work/Xauthority
    cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
    : >"$XAUTHORITY"
    : >"$work/display"
    xauth -q add :0 . "$cookie"
    Xvfb -displayfd 3 -auth "$XAUTHORITY" -screen 0 1024x768x24 -nolisten tcp -noreset "$@" \
        3>"$work/display" >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for ((i = 0; i < 300; i++)); do
        [[ $(<"$work/display") == *[0-9] ]] && break
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.1
    done
    if [[ $(<"$work/display") != *[0-9] ]]; then
        cat "$work/xvfb.log" >&2
        return 1
    fi
    DISPLAY=:$(<"$work/display")
    export DISPLAY
    xauth -q add "$DISPLAY" . "$cookie"
}

# stop_process PID: ends a process started by the script, TERM first, then KILL if
# it is still there after 5 s, and waits for it. Does nothing for an empty PID.
stop_process() {
    local pid=$1 i
    [[ -n $pid ]] || return 0
    kill "$pid" 2>/dev/null || return 0
    for ((i = 0; i < 50; i++)); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -KILL "$pid" 2>/dev/null || true
    { wait "$pid"; } 2>/dev/null || true
}

# open_session NAME: gives a script that runs programs on a private virtual display
# its work folder and its end. Sets `work` to the absolute path of a new folder under
# TMPDIR named after NAME, and arranges that however the script ends (Ctrl+C, TERM and HUP with the
# statuses 130, 143 and 129), the processes given to track, newest first, then the
# server that start_xvfb started, are ended and the folder is removed.
open_session() {
    session_pids=()
    xvfb_pid=
    work=$(cd "$(mktemp -d "${TMPDIR:-/tmp}/$1.XXXXXX")" && pwd)
    trap close_session EXIT
    trap 'exit 130' INT
    trap 'exit 143' TERM
    trap 'exit 129' HUP
}

# track PID: a process started by the script, which close_session ends.
track() {
    session_pids+=("$1")
}

# close_session: what open_session arranges for the script's end.
# shellcheck disable=SC2317 # run by the trap
close_session() {
    local i
    for ((i = ${#session_pids[@]} - 1; i >= 0; i--)); do
        stop_process "${session_pids[i]}"
    done
    stop_process "$xvfb_pid"
    rm -rf "$work"
}

# capture_window WORK PID CLASS PICTURE [DELAY]: waits for the visible window of class
# CLASS (its WM_CLASS, which for the program is its application name, carrefour), lets
# DELAY seconds pass (none by default), then saves the window
# to PICTURE, a PNG file, once it is drawn: until its first paint a window shows a
# single colour. Temporary files go to WORK. Returns 1 when the program PID ends
# first, or when no drawn window comes within 60 s.
capture_window() {
    local work=$1 pid=$2 class=$3 picture=$4 delay=${5:-0} search window colours i
    : >"$work/window"
    xdotool search --sync --onlyvisible --class "^$class\$" >"$work/window" 2>/dev/null &
    search=$!
    for ((i = 0; i < 600; i++)); do
        kill -0 "$search" 2>/dev/null || break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$search" 2>/dev/null; then
        stop_process "$search"
        return 1
    fi
    wait "$search" 2>/dev/null || return 1
    window=$(head -n 1 "$work/window")
    [[ -n $window ]] || return 1
    sleep "$delay"
    # import waits for a click when the window has gone, hence the bounds.
    for ((i = 0; i < 100; i++)); do
        kill -0 "$pid" 2>/dev/null || return 1
        timeout 10 import -window "$window" "$work/capture.png" 2>/dev/null || return 1
        colours=$(timeout 10 convert "$work/capture.png" -format '%k' info: 2>/dev/null || echo 0)
        if ((colours > 1)); then
            mv "$work/capture.png" "$picture"
            return 0
        fi
        sleep 0.1
    done
    return 1
}

#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Équipe Carrefour
# SPDX-License-Identifier: MIT

# What the tests of the real window, on Linux and under Wine, read of it from outside: its
# caption, its client size and lamps from window_points.txt, the points of the controls they
# press, and functions that find the window of a program, read its six heads (through
# lamp_pattern.sh), click and wait for the program's end. Sourced, not run, after
# scripts/xvfb.sh's open_session (which sets `work`); the caller defines `fail MESSAGE` (which
# must not return) and `limit`, the seconds allowed for anything awaited.
# shellcheck disable=SC2034,SC2154 # the names are the callers', both ways

window_support=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
readonly window_support
readonly window_points=$window_support/window_points.txt
readonly caption='Simulation feux de signalisation (Vorpel78)'
read -r client_width client_height < <(awk '$1 == "size" { print $2, $3 }' "$window_points")
readonly client_width client_height

# Centres of the controls the tests press or type into, in client pixels.
readonly arret_point="584 276" panne_point="584 196" appliquer_point="584 228"
readonly field_points=("616 57" "616 81" "616 105" "616 129")

# find_window PID CLASS: waits for the one visible window whose class (WM_CLASS) matches the
# regular expression CLASS while the program PID runs, and sets `window` to its id and `name` to
# its caption. Uses WORK's file `windows`.
find_window() {
    local pid=$1 class=$2 search deadline found
    xdotool search --sync --onlyvisible --class "$class" >"$work/windows" 2>/dev/null &
    search=$!
    track "$search"
    deadline=$((SECONDS + limit))
    while kill -0 "$search" 2>/dev/null; do
        kill -0 "$pid" 2>/dev/null || fail "the program ended before its window appeared"
        ((SECONDS < deadline)) || fail "no window of class $class within $limit s"
        sleep 0.05
    done
    wait "$search" || fail "xdotool search failed"
    mapfile -t found <"$work/windows"
    ((${#found[@]} == 1)) || fail "${#found[@]} windows of class $class: ${found[*]}"
    window=${found[0]}
    name=$(xdotool getwindowname "$window")
}

# check_client_size: fails unless `window` has the design's client size.
check_client_size() {
    local geometry width height
    geometry=$(xwininfo -id "$window")
    width=$(awk '$1 == "Width:" { print $2 }' <<<"$geometry")
    height=$(awk '$1 == "Height:" { print $2 }' <<<"$geometry")
    [[ $width == "$client_width" && $height == "$client_height" ]] ||
        fail "client size ${width}x${height}, expected ${client_width}x${client_height}"
}

# read_heads: one screenshot of `window`, its heads as a pattern like
# "Feux(0)=..V Feux(1)=..V Feux(2)=R.. …" (R, J, V for a lit red, yellow or green lamp, . for a
# dark one, ? for another colour) into `state`, the lamps of other colours into `odd`. Returns 1
# when there is nothing to read yet (no screenshot, or the window not drawn); fails when the
# window is not the one window_points.txt describes.
state=
odd=
read_heads() {
    local sampled status=0
    sampled=$(TMPDIR=$work bash "$window_support/lamp_pattern.sh" "$window" "$window_points" \
        2>>"$work/sampling.log") || status=$?
    case $status in
    0) { read -r state && read -r odd; } <<<"$sampled" || true ;;
    1 | 2) return 1 ;;
    *) fail "$(tail -n 1 "$work/sampling.log")" ;;
    esac
}

# screenshot FILE: a screenshot of `window` into FILE. Returns 1 when the server gave none.
screenshot() {
    timeout "$limit" import -window "$window" "$1" 2>>"$work/import.log"
}

# click POINT [BUTTON]: a click of the mouse button BUTTON (1, the left one, unless given) at a
# client point of `window` ("x y").
click() {
    local x y
    read -r x y <<<"$1"
    timeout "$limit" xdotool mousemove --window "$window" "$x" "$y" click "${2:-1}" ||
        fail "xdotool could not click at $x,$y"
}

# expect_exit_zero PID: waits for the program PID to end by itself and fails unless
# its status is 0.
expect_exit_zero() {
    local pid=$1 deadline status=0
    deadline=$((SECONDS + limit))
    while kill -0 "$pid" 2>/dev/null; do
        ((SECONDS < deadline)) || fail "the program still runs $limit s after « Arrêt » was clicked"
        sleep 0.05
    done
    wait "$pid" || status=$?
    ((status == 0)) || fail "the program ended with status $status after « Arrêt »"
}

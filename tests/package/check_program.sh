#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Équipe Carrefour
# SPDX-License-Identifier: MIT
#
# Runs an installed carrefour the way a desktop starts it and checks that it comes up: on a
# virtual X display its window opens with the expected caption, the class its desktop entry
# names (StartupWMClass) and the 32 x 32 window icon. (The desktop file name Qt is given only
# shows on Wayland.)
# Usage: check_program.sh PROGRAM DESKTOP_ENTRY CAPTION
# Exit status: 0 passed, 1 failed, 77 when the X checks cannot run here (the rest passed).
set -euo pipefail

program=$1
entry=$2
caption=$3
# shellcheck source=scripts/xvfb.sh
source "$(dirname "$0")/../../scripts/xvfb.sh"

# Seconds the program may take to open its window before the check gives up; generous, since a
# sanitizer build on a loaded machine starts slowly.
readonly window_wait=180

fail() {
    echo "FAILED: $*" >&2
    exit 1
}

entry_value() {
    sed -n "s/^$1=//p" "$entry" | head -n 1
}

[[ -x $program ]] || fail "$program is not an executable file"

open_session carrefour-check-program
# Qt wants a private runtime folder, as a desktop session gives it.
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"
wm_class=$(entry_value StartupWMClass)
[[ -n $wm_class ]] || fail "$entry has no StartupWMClass"

# A real window on a virtual X display.
for tool in Xvfb xauth xdotool xprop; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIPPED: the window checks need $tool (Debian packages xvfb, xauth, xdotool," \
            "x11-utils)"
        exit 77
    fi
done

show_logs() {
    echo "--- program output:" >&2
    cat "$work/program.log" >&2 || true
}

start_xvfb "$work" || fail "Xvfb gave no display"
deadline=$((SECONDS + window_wait))

QT_QPA_PLATFORM=xcb "$program" >"$work/program.log" 2>&1 &
program_pid=$!
track "$program_pid"

# The caption as a regular expression, anchored; xdotool matches without regard to case, so the
# exact name is compared below.
# shellcheck disable=SC2001,SC2016 # sed escapes every character a regular expression treats apart
pattern="^$(sed 's/[][\.*^$()+?{}|]/\\&/g' <<<"$caption")\$"
window=
until window=$(xdotool search --name "$pattern" 2>/dev/null | head -n 1) && [[ -n $window ]]; do
    if ! kill -0 "$program_pid" 2>/dev/null; then
        wait "$program_pid" && status=0 || status=$?
        program_pid=
        show_logs
        fail "$program ended with status $status before its window appeared"
    fi
    if ((SECONDS >= deadline)); then
        show_logs
        fail "no window named '$caption' within ${window_wait} s"
    fi
    sleep 0.2
done

name=$(xdotool getwindowname "$window")
[[ $name == "$caption" ]] || fail "window caption is '$name', expected '$caption'"

# WM_CLASS(STRING) = "instance", "class": the class is the application name.
class_line=$(xprop -id "$window" WM_CLASS)
[[ $class_line == *", \"$wm_class\"" ]] ||
    fail "window class is $class_line, the desktop entry expects StartupWMClass=$wm_class"

# Every size the program ships, read whole: the property holds some 90000 numbers.
icons=$(window_icon_sizes "$window")
readonly expected_icons='16 x 16 32 x 32 48 x 48 64 x 64 128 x 128 256 x 256'
[[ $icons == "$expected_icons" ]] || fail "window icons of ${icons:-no size}, expected $expected_icons"

kill -0 "$program_pid" 2>/dev/null || { show_logs; fail "$program ended after opening its window"; }
echo "X display $DISPLAY: window $window '$name', $class_line, icons of $icons"

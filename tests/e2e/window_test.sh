#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Équipe Carrefour
# SPDX-License-Identifier: MIT

# The window on a real X server: starts a private Xvfb, runs carrefour there on the
# xcb platform, finds the window by its class, checks its client size and its icon's
# sizes, follows the eighteen lamps on screenshots from the start pattern to the first
# tick, then clicks « Arrêt » and expects the program to end by itself with status 0.
# Usage: tests/e2e/window_test.sh path/to/carrefour
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=scripts/xvfb.sh
source "$here/../../scripts/xvfb.sh"

readonly limit=30 # seconds allowed for anything awaited from the X server or the program
# shellcheck source=tests/support/window_pixels.sh
source "$here/../support/window_pixels.sh"
# The window's class (WM_CLASS), the program's application name, which its desktop entry
# names too.
readonly window_class='^carrefour$'

# What the heads show, as R, J, V for a lit red, yellow or green lamp and . for a
# dark one: before the first tick, then after it.
readonly start_pattern="Feux(0)=... Feux(1)=... Feux(2)=.J. Feux(3)=.J. Feux(4)=.J. Feux(5)=.J."
readonly tick_pattern="Feux(0)=..V Feux(1)=..V Feux(2)=R.. Feux(3)=R.. Feux(4)=R.. Feux(5)=R.."

work=

say() {
    echo "window_test: $*"
}

fail() {
    echo "window_test: FAIL: $*" >&2
    if [[ -n $work && -s $work/program.log ]]; then
        echo "--- output of the program ---" >&2
        tail -n 40 "$work/program.log" >&2
    fi
    exit 1
}

if [[ $# -ne 1 ]]; then
    echo "Usage: $0 path/to/carrefour" >&2
    exit 2
fi
program=$1
[[ -x $program ]] || fail "no program at $program"
for tool in Xvfb xauth xdotool xwininfo xprop import convert timeout; do
    command -v "$tool" >/dev/null 2>&1 || fail "$tool is missing: scripts/deps.sh installs it"
done

open_session carrefour-window-test

# A private X server on the first free display number, which it reports itself;
# only clients holding its cookie may connect.
start_xvfb "$work" || fail "Xvfb did not start"
timeout "$limit" xwininfo -root >/dev/null || fail "cannot connect to Xvfb on $DISPLAY"
say "Xvfb on $DISPLAY"

# A sanitizer build checks for leaks at exit, but for the one block the toolkit's
# session-bus connection keeps (lsan.supp).
env -u WAYLAND_DISPLAY -u QT_SCALE_FACTOR -u QT_SCREEN_SCALE_FACTORS \
    QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/runtime" \
    LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$here/lsan.supp" \
    "$program" >"$work/program.log" 2>&1 &
program_pid=$!
track "$program_pid"

# The window, by its class; the toolkit's other windows of that class are never mapped.
find_window "$program_pid" "$window_class"
check_client_size
say "window $window « $name », ${client_width}x${client_height}"

# The window icon at every size the program ships, for the window manager's and the task bar's
# choice; it comes just after the first frame.
for ((i = 0; i < 10 * limit; i++)); do
    icons=$(window_icon_sizes "$window")
    [[ -n $icons ]] && break
    sleep 0.1
done
readonly expected_icons='16 x 16 32 x 32 48 x 48 64 x 64 128 x 128 256 x 256'
[[ $icons == "$expected_icons" ]] || fail "window icons of ${icons:-no size}, expected $expected_icons"
say "icons: $icons"

# Screenshots until the first tick: the start pattern any number of times (none if
# the first screenshot comes late), then the first-tick pattern, and nothing else.
start_seen=0
shots=0
state=
deadline=$((SECONDS + limit))
while :; do
    kill -0 "$program_pid" 2>/dev/null || fail "the program ended before its first tick was seen"
    if ((SECONDS >= deadline)); then
        [[ -n $state ]] || fail "the window was not drawn within $limit s"
        fail "first-tick pattern not seen within $limit s; last seen: $state"
    fi
    if ! read_heads; then
        # No screenshot yet, or the window not drawn yet.
        sleep 0.05
        continue
    fi
    shots=$((shots + 1))
    if [[ $state == "$start_pattern" ]]; then
        start_seen=$((start_seen + 1))
    elif [[ $state == "$tick_pattern" ]]; then
        break
    else
        fail "unexpected lamps after $start_seen start screenshot(s): $state${odd:+ (odd colours: $odd)}"
    fi
done
if ((start_seen == 0)); then
    say "note: the start pattern was not caught, the first screenshot came after the first tick"
else
    say "start pattern on $start_seen screenshot(s): $start_pattern"
fi
say "first tick: $tick_pattern ($shots screenshot(s) in all)"

# « Arrêt », at the centre of its button, ends the program.
click "$arret_point"
expect_exit_zero "$program_pid"
if grep -Eq 'runtime error|Sanitizer' "$work/program.log"; then
    fail "the sanitizers reported a fault"
fi
say "« Arrêt » ended the program with status 0"
say "PASS"

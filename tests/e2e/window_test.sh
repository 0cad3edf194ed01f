#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Équipe Carrefour
# SPDX-License-Identifier: MIT

# The window on a real X server: starts a private Xvfb, runs carrefour there on the
# xcb platform, finds the window by its caption, checks its client size and its icon's
# sizes, follows the eighteen lamps on screenshots from the start pattern to the first
# tick, then clicks « Arrêt » and expects the program to end by itself with status 0.
# Usage: tests/e2e/window_test.sh path/to/carrefour
set -euo pipefail
# shellcheck source=scripts/xvfb.sh
source "$(dirname "$0")/../../scripts/xvfb.sh"

readonly caption='Simulation feux de signalisation (Vorpel78)'
readonly caption_regex='^Simulation feux de signalisation \(Vorpel78\)$'
readonly client_width=646 client_height=393
readonly limit=30 # seconds allowed for anything awaited from the X server or the program

# Lamp centres in client pixels, three to a head in the order Rouge, Jaune, Vert,
# with the colour each shows when lit.
readonly lamps=(
    "Rouge(0) 376 247 FF0000" "Jaune(0) 376 263 FFFF00" "Vert(0) 376 280 008000"
    "Rouge(10) 155 134 FF0000" "Jaune(10) 155 118 FFFF00" "Vert(10) 155 102 008000"
    "Rouge(20) 376 135 FF0000" "Jaune(20) 393 135 FFFF00" "Vert(20) 409 135 008000"
    "Rouge(30) 153 240 FF0000" "Jaune(30) 137 240 FFFF00" "Vert(30) 120 240 008000"
    "Rouge(40) 274 247 FF0000" "Jaune(40) 274 263 FFFF00" "Vert(40) 274 280 008000"
    "Rouge(50) 256 128 FF0000" "Jaune(50) 256 112 FFFF00" "Vert(50) 256 95 008000"
)
# A dark lamp shows the button face, the fill of the head frames: two frame pixels,
# just right of Vert(20) and of Rouge(0).
readonly frame_pixels=("418 135" "385 247")
# A pixel of bare window background (layout::Background), painted with everything
# else in the window's first paint.
readonly background_pixel="100 100" background_colour=E0E0E0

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
    LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$(dirname "$0")/lsan.supp" \
    "$program" >"$work/program.log" 2>&1 &
program_pid=$!
track "$program_pid"

# The window, by its exact caption: xdotool matches a case-blind regular expression,
# so the name found is compared again.
xdotool search --sync --onlyvisible --name "$caption_regex" >"$work/windows" 2>/dev/null &
search_pid=$!
track "$search_pid"
deadline=$((SECONDS + limit))
while kill -0 "$search_pid" 2>/dev/null; do
    kill -0 "$program_pid" 2>/dev/null || fail "the program ended before its window appeared"
    ((SECONDS < deadline)) || fail "no window named « $caption » within $limit s"
    sleep 0.05
done
wait "$search_pid" || fail "xdotool search failed"
mapfile -t windows <"$work/windows"
((${#windows[@]} == 1)) || fail "${#windows[@]} windows named « $caption »: ${windows[*]}"
window=${windows[0]}
name=$(xdotool getwindowname "$window")
[[ $name == "$caption" ]] || fail "the window found is named « $name »"

geometry=$(xwininfo -id "$window")
width=$(awk '$1 == "Width:" { print $2 }' <<<"$geometry")
height=$(awk '$1 == "Height:" { print $2 }' <<<"$geometry")
[[ $width == "$client_width" && $height == "$client_height" ]] ||
    fail "client size ${width}x${height}, expected ${client_width}x${client_height}"
say "window $window « $name », ${width}x${height}"

# The window icon at every size the program ships, for the window manager's and the task bar's
# choice.
icons=$(window_icon_sizes "$window")
readonly expected_icons='16 x 16 32 x 32 48 x 48 64 x 64 128 x 128 256 x 256'
[[ $icons == "$expected_icons" ]] || fail "window icons of ${icons:-no size}, expected $expected_icons"
say "icons: $icons"

# One screenshot, read in one pass: the picture's size, then the background, frame
# and lamp pixels in that order, as RRGGBB.
points=("$background_pixel" "${frame_pixels[@]}")
for lamp in "${lamps[@]}"; do
    read -r _ x y _ <<<"$lamp"
    points+=("$x $y")
done
format='%w %h'
for point in "${points[@]}"; do
    format+=" %[hex:p{${point/ /,}}]"
done
format+='\n'

pixels=()
shoot() {
    pixels=()
    timeout "$limit" import -window "$window" "$work/shot.png" 2>>"$work/import.log" || return 1
    read -r -a pixels < <(timeout "$limit" convert "$work/shot.png" -alpha off -format "$format" info:)
    ((${#pixels[@]} == 3 + ${#frame_pixels[@]} + ${#lamps[@]})) || return 1
    [[ ${pixels[0]} == "$client_width" && ${pixels[1]} == "$client_height" ]] ||
        fail "screenshot of ${pixels[0]}x${pixels[1]} pixels"
}

# The heads as a pattern like those above; lamps in no expected colour are listed
# in $odd.
state=
odd=
read_heads() {
    local dark=${pixels[3]} i name x y lit colour letter
    state=
    odd=
    for ((i = 0; i < ${#frame_pixels[@]}; i++)); do
        [[ ${pixels[3 + i]} == "$dark" ]] ||
            fail "head frames differ: #$dark at ${frame_pixels[0]}, #${pixels[3 + i]} at ${frame_pixels[i]}"
    done
    for ((i = 0; i < ${#lamps[@]}; i++)); do
        read -r name x y lit <<<"${lamps[i]}"
        [[ $dark != "$lit" ]] || fail "the frame colour #$dark is also the lit colour of $name"
        colour=${pixels[3 + ${#frame_pixels[@]} + i]}
        if [[ $colour == "$dark" ]]; then
            letter=.
        elif [[ $colour == "$lit" ]]; then
            letter=${name:0:1}
        else
            letter='?'
            odd+=" $name=#$colour"
        fi
        ((i % 3 != 0)) || state+="${state:+ }Feux($((i / 3)))="
        state+=$letter
    done
}

# Screenshots until the first tick: the start pattern any number of times (none if
# the first screenshot comes late), then the first-tick pattern, and nothing else.
drawn=false
start_seen=0
shots=0
deadline=$((SECONDS + limit))
while :; do
    kill -0 "$program_pid" 2>/dev/null || fail "the program ended before its first tick was seen"
    if ((SECONDS >= deadline)); then
        $drawn || fail "the window was not drawn within $limit s (background #${pixels[2]:-??????})"
        fail "first-tick pattern not seen within $limit s; last seen: $state"
    fi
    if ! shoot; then
        sleep 0.05
        continue
    fi
    shots=$((shots + 1))
    if ! $drawn; then
        # Until the first paint, the window shows whatever the server has there.
        [[ ${pixels[2]} == "$background_colour" ]] || continue
        drawn=true
    fi
    read_heads
    if [[ $state == "$start_pattern" ]]; then
        start_seen=$((start_seen + 1))
    elif [[ $state == "$tick_pattern" ]]; then
        break
    else
        fail "unexpected lamps after $start_seen start screenshot(s): $state${odd:+ (odd colours:$odd)}"
    fi
done
if ((start_seen == 0)); then
    say "note: the start pattern was not caught, the first screenshot came after the first tick"
else
    say "start pattern on $start_seen screenshot(s): $start_pattern"
fi
say "first tick: $tick_pattern ($shots screenshot(s) in all)"

# « Arrêt », at the centre of its button, ends the program.
timeout "$limit" xdotool mousemove --window "$window" 584 276 click 1 ||
    fail "xdotool could not click « Arrêt »"
deadline=$((SECONDS + limit))
while kill -0 "$program_pid" 2>/dev/null; do
    ((SECONDS < deadline)) || fail "the program still runs $limit s after « Arrêt » was clicked"
    sleep 0.05
done
status=0
wait "$program_pid" || status=$?
((status == 0)) || fail "the program ended with status $status after « Arrêt »"
if grep -Eq 'runtime error|Sanitizer' "$work/program.log"; then
    fail "the sanitizers reported a fault"
fi
say "« Arrêt » ended the program with status 0"
say "PASS"

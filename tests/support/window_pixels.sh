#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Équipe Carrefour
# SPDX-License-Identifier: MIT

# What the tests of the real window, on Linux and under Wine, read of it from outside: its
# caption and client size, the points of its controls and lamps in client pixels at 96 dpi, and
# functions that find the window of a program, read its eighteen lamps from a screenshot and
# wait for the program's end. Sourced, not run, after scripts/xvfb.sh's open_session (which sets
# `work`); the caller defines `fail MESSAGE` (which must not return) and `limit`, the seconds
# allowed for anything awaited.
# shellcheck disable=SC2034,SC2154 # the names are the callers', both ways

readonly caption='Simulation feux de signalisation (Vorpel78)'
readonly caption_regex='^Simulation feux de signalisation \(Vorpel78\)$'
readonly client_width=646 client_height=393

# Centres of the controls the tests press or type into.
readonly arret_point="584 276" panne_point="584 196" appliquer_point="584 228"
readonly field_points=("616 57" "616 81" "616 105" "616 129")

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

# find_window PID: waits for the one visible window named exactly `caption` while the
# program PID runs, and sets `window` to its id. xdotool matches a case-blind regular
# expression, so the name found is compared again. Uses WORK's file `windows`.
find_window() {
    local pid=$1 search deadline name found
    xdotool search --sync --onlyvisible --name "$caption_regex" >"$work/windows" 2>/dev/null &
    search=$!
    track "$search"
    deadline=$((SECONDS + limit))
    while kill -0 "$search" 2>/dev/null; do
        kill -0 "$pid" 2>/dev/null || fail "the program ended before its window appeared"
        ((SECONDS < deadline)) || fail "no window named « $caption » within $limit s"
        sleep 0.05
    done
    wait "$search" || fail "xdotool search failed"
    mapfile -t found <"$work/windows"
    ((${#found[@]} == 1)) || fail "${#found[@]} windows named « $caption »: ${found[*]}"
    window=${found[0]}
    name=$(xdotool getwindowname "$window")
    [[ $name == "$caption" ]] || fail "the window found is named « $name »"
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

# One screenshot, read in one pass: the picture's size, then the background, frame
# and lamp pixels in that order, as RRGGBB.
lamp_format='%w %h'
for point in "$background_pixel" "${frame_pixels[@]}"; do
    lamp_format+=" %[hex:p{${point/ /,}}]"
done
for lamp in "${lamps[@]}"; do
    read -r _ x y _ <<<"$lamp"
    lamp_format+=" %[hex:p{$x,$y}]"
done
lamp_format+='\n'
unset point lamp x y

# shoot: a screenshot of `window` into WORK/shot.png, read into `pixels`. Returns 1
# when the server gave no picture (the window is not mapped yet, or has gone).
pixels=()
shoot() {
    pixels=()
    timeout "$limit" import -window "$window" "$work/shot.png" 2>>"$work/import.log" || return 1
    read -r -a pixels < <(timeout "$limit" convert "$work/shot.png" -alpha off -format "$lamp_format" info:)
    ((${#pixels[@]} == 3 + ${#frame_pixels[@]} + ${#lamps[@]})) || return 1
    [[ ${pixels[0]} == "$client_width" && ${pixels[1]} == "$client_height" ]] ||
        fail "screenshot of ${pixels[0]}x${pixels[1]} pixels"
}

# is_drawn: whether the last screenshot shows the window's own background, which it
# has from its first paint on.
is_drawn() {
    [[ ${pixels[2]} == "$background_colour" ]]
}

# read_heads: the heads of the last screenshot as a pattern like
# "Feux(0)=..V Feux(1)=..V Feux(2)=R.. …", R, J, V for a lit red, yellow or green lamp
# and . for a dark one, into `state`; lamps in no expected colour are listed in `odd`
# and show as ?.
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

#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Équipe Carrefour
# SPDX-License-Identifier: MIT

# Takes one screenshot of the crossroads window WINDOW (an X window id, on $DISPLAY) and
# says what its six heads show, from the sample points of POINTS (window_points.txt).
# Prints two lines: the heads as "Feux(0)=RJV Feux(1)=... …", a letter R, J or V for a lamp
# lit in its own colour, . for a dark one (the head frame's colour) and ? for any other
# colour; then the lamps of other colours as "NAME=#RRGGBB …", or an empty line.
# Ends with 0 when it printed the heads; 1 when no screenshot could be taken; 2 when the
# window is not drawn yet (the background point is not the background colour); 3 when the
# window is not the one POINTS describes (another size, frame points that disagree, a
# frame colour that is also a lit colour), with the reason on standard error.
# Usage: lamp_pattern.sh WINDOW POINTS
set -euo pipefail

if (($# != 2)); then
    echo "Usage: $0 WINDOW POINTS" >&2
    exit 64
fi
window=$1 points_file=$2
limit=30 # seconds allowed to the screenshot

width='' height='' background='' background_colour=''
frames=() lamps=()
while read -r kind rest; do
    case $kind in
    size) read -r width height <<<"$rest" ;;
    background) read -r x y background_colour <<<"$rest" && background="$x $y" ;;
    frame) frames+=("$rest") ;;
    lamp) lamps+=("$rest") ;;
    '' | '#'*) ;;
    *)
        echo "lamp_pattern: $points_file: unknown line « $kind $rest »" >&2
        exit 64
        ;;
    esac
done <"$points_file"
if [[ -z $width || -z $background ]] || ((${#frames[@]} == 0 || ${#lamps[@]} != 18)); then
    echo "lamp_pattern: $points_file needs a size, a background, frames and 18 lamps" >&2
    exit 64
fi

# One screenshot, read in one pass: its size, then the background, frame and lamp
# pixels in that order, as RRGGBB.
format='%w %h'
for point in "$background" "${frames[@]}"; do
    format+=" %[hex:p{${point/ /,}}]"
done
for lamp in "${lamps[@]}"; do
    read -r _ x y _ <<<"$lamp"
    format+=" %[hex:p{$x,$y}]"
done
format+='\n'

shot=$(mktemp "${TMPDIR:-/tmp}/lamp-pattern.XXXXXX.png")
trap 'rm -f "$shot"' EXIT
timeout "$limit" import -window "$window" "$shot" 2>/dev/null || exit 1
pixels=()
read -r -a pixels < <(timeout "$limit" convert "$shot" -alpha off -format "$format" info:) || exit 1
((${#pixels[@]} == 3 + ${#frames[@]} + ${#lamps[@]})) || exit 1
if [[ ${pixels[0]} != "$width" || ${pixels[1]} != "$height" ]]; then
    echo "lamp_pattern: screenshot of ${pixels[0]}x${pixels[1]} pixels, not ${width}x${height}" >&2
    exit 3
fi
# Until its first paint, the window shows whatever the server has there.
[[ ${pixels[2]} == "$background_colour" ]] || exit 2

dark=${pixels[3]}
for ((i = 1; i < ${#frames[@]}; i++)); do
    if [[ ${pixels[3 + i]} != "$dark" ]]; then
        echo "lamp_pattern: head frames differ: #$dark at ${frames[0]}, #${pixels[3 + i]} at ${frames[i]}" >&2
        exit 3
    fi
done
state='' odd=''
for ((i = 0; i < ${#lamps[@]}; i++)); do
    read -r name _ _ lit <<<"${lamps[i]}"
    if [[ $dark == "$lit" ]]; then
        echo "lamp_pattern: the frame colour #$dark is also the lit colour of $name" >&2
        exit 3
    fi
    colour=${pixels[3 + ${#frames[@]} + i]}
    if [[ $colour == "$dark" ]]; then
        letter=.
    elif [[ $colour == "$lit" ]]; then
        letter=${name:0:1}
    else
        letter='?'
        odd+="${odd:+ }$name=#$colour"
    fi
    ((i % 3 != 0)) || state+="${state:+ }Feux($((i / 3)))="
    state+=$letter
done
echo "$state"
echo "$odd"

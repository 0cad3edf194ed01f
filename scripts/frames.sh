#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Équipe Carrefour
# SPDX-License-Identifier: MIT

# Saves what the window shows, to compare two builds pixel by pixel (compare -metric AE):
# first.png, the first frame, held on the screen by the bench preset's first-frame hook; then,
# from a second launch, tick-1.png to tick-3.png half-way through the first three seconds of
# the cycle, and flash-1.png and flash-2.png half-way through two seconds after « Panne ! ».
# Usage: scripts/frames.sh OUTDIR [PROGRAM]   (PROGRAM: build/bench/app/carrefour)
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=scripts/xvfb.sh
source scripts/xvfb.sh

if (($# < 1 || $# > 2)); then
    echo "Usage: $0 OUTDIR [PROGRAM]" >&2
    exit 2
fi
output=$1
program=${2:-build/bench/app/carrefour}
readonly hook=build/bench/bench/libcarrefour-first-frame-hook.so
[[ -x $program && -f $hook ]] || {
    echo "frames: build the bench preset first (cmake --build --preset bench)" >&2
    exit 1
}
mkdir -p "$output"
open_session carrefour-frames
start_xvfb "$work" -br || {
    echo "frames: Xvfb did not start" >&2
    exit 1
}
launch() {
    env -u WAYLAND_DISPLAY -u QT_SCALE_FACTOR -u QT_SCREEN_SCALE_FACTORS \
        QT_QPA_PLATFORM=xcb "$@" &
    program_pid=$!
    track "$program_pid"
}
# The window's picture now, without the metadata ImageMagick adds.
save() {
    import -window "$window" "$work/capture.png"
    convert "$work/capture.png" -strip -define png:exclude-chunks=date,time "$output/$1"
}

launch env LD_PRELOAD="$PWD/$hook" CARREFOUR_FIRST_FRAME=stop "$program"
for ((i = 0; i < 300; i++)); do
    [[ $(ps -o stat= -p "$program_pid") == T* ]] && break
    sleep 0.05
done
window=$(xdotool search --onlyvisible --class '^carrefour$' | head -n 1)
sleep 0.2
save first.png
kill -KILL "$program_pid"

launch "$program"
started=$(date +%s.%N)
window=$(xdotool search --sync --onlyvisible --class '^carrefour$' | head -n 1)
# Half-way through second N after the launch.
at() {
    sleep "$(awk -v s="$started" -v n="$1" -v now="$(date +%s.%N)" 'BEGIN { d = s + n + 0.5 - now; print (d > 0) ? d : 0 }')"
}
for n in 1 2 3; do
    at "$n"
    save "tick-$n.png"
done
# « Panne ! », in the middle of its button.
xdotool mousemove --window "$window" 584 196 click 1
started=$(date +%s.%N)
for n in 1 2; do
    at "$n"
    save "flash-$n.png"
done
echo "frames: saved in $output" >&2

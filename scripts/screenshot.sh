#!/usr/bin/env bash
# Regenerates docs/screenshot.png, the picture of the window in the README and the metainfo:
# builds the release build, runs the real program on a virtual X display and saves its window a
# moment after start-up, when the first steps of the cycle are drawn.
# Usage: scripts/screenshot.sh
set -euo pipefail
cd "$(dirname "$0")/.."

readonly caption="Simulation feux de signalisation (Vorpel78)"
readonly output=docs/screenshot.png

# On the virtual display: starts the program, waits for its window and saves it.
if [[ ${1:-} == --on-display ]]; then
    program=$2
    picture=$3
    QT_QPA_PLATFORM=xcb "$program" &
    pid=$!
    trap 'kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true' EXIT
    # shellcheck disable=SC2001,SC2016 # sed escapes what a regular expression treats apart
    pattern="^$(sed 's/[][\.*^$()+?{}|]/\\&/g' <<<"$caption")\$"
    window=$(timeout 120 xdotool search --sync --name "$pattern" | head -n 1)
    # Long enough for the window to be drawn and for a tick of the timer or two.
    sleep 2
    import -window "$window" "$picture"
    exit 0
fi

scripts/deps.sh
cmake --preset release >&2
cmake --build --preset release --target carrefour >&2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" \
    "$0" --on-display "$PWD/build/release/app/carrefour" "$work/window.png"
# Without the metadata ImageMagick adds (times, comments), the file changes only with the window.
mkdir -p "$(dirname "$output")"
convert "$work/window.png" -strip -define png:exclude-chunks=date,time "$output"
echo "$output: $(identify -format '%w x %h' "$output")"

#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Équipe Carrefour
# SPDX-License-Identifier: MIT

# Runs the real program, release build, on a private Xvfb for MINUTES minutes and
# follows its eighteen lamps on the screen: once a second, in the middle of the
# second (counted from the first tick, which is watched for), they are compared with
# the trace tool's prediction for that tick; at every tick that changes lamps the
# moment of the change is located, which gives the timer's drift. Reports the
# mismatches, the drift, and the program's memory and CPU time at start and end.
# The report is printed and kept in build/soak/. Not part of ./test.sh.
# Usage: scripts/soak.sh MINUTES
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=scripts/xvfb.sh
source scripts/xvfb.sh

readonly caption='Simulation feux de signalisation (Vorpel78)'
readonly plan='25|6|20|10' # the plan the window applies at start-up

if [[ $# -ne 1 || ! $1 =~ ^[1-9][0-9]*$ ]]; then
    echo "Usage: $0 MINUTES" >&2
    exit 2
fi
readonly minutes=$1 seconds=$(($1 * 60))

scripts/deps.sh
cmake --preset bench >/dev/null
cmake --build --preset bench --target carrefour carrefour-trace carrefour-soak-watch >/dev/null
readonly build=build/bench
for tool in Xvfb xauth; do
    command -v "$tool" >/dev/null 2>&1 || {
        echo "soak: $tool is missing: scripts/deps.sh installs it" >&2
        exit 1
    }
done

open_session carrefour-soak

mkdir -p build/soak
report=build/soak/soak-$(date +%Y%m%d-%H%M%S)-${minutes}min.log
readonly report
say() {
    echo "$*" | tee -a "$report"
}

# The prediction: the heads after each tick, one line per tick, line 0 before the
# first tick.
"$build/tools/trace/carrefour-trace" --jsonl "appliquer $plan" "battement $((seconds + 2))" |
    sed -E 's/.*"heads":\["([^"]*)","([^"]*)","([^"]*)","([^"]*)","([^"]*)","([^"]*)"\].*/\1 \2 \3 \4 \5 \6/' \
        >"$work/prediction"
if [[ $(wc -l <"$work/prediction") -ne $((seconds + 3)) ]] ||
    grep -qv '^[RJV.]\{3\}\( [RJV.]\{3\}\)\{5\}$' "$work/prediction"; then
    echo "soak: the trace tool's output was not understood" >&2
    exit 1
fi

# A private X server, on the first free display number, reachable with its cookie only.
start_xvfb "$work" || {
    echo "soak: Xvfb did not start" >&2
    exit 1
}

# /proc figures of the program: resident and peak memory in KiB, CPU time in ms.
memory() {
    awk '$1 == "VmRSS:" { rss = $2 } $1 == "VmHWM:" { hwm = $2 }
         END { printf "resident %d KiB (peak %d KiB)", rss, hwm }' "/proc/$program_pid/status"
}
cpu_ms() {
    local fields
    read -r -a fields <<<"$(sed 's/.*) //' "/proc/$program_pid/stat")"
    echo $(((fields[11] + fields[12]) * 1000 / $(getconf CLK_TCK)))
}

say "soak: $minutes min of $build/app/carrefour on Xvfb $DISPLAY, $(nproc) cores, $(uname -r)"
say "soak: started $(date -Iseconds)"
mkdir -m 700 "$work/runtime"
launch_ns=$(date +%s%N)
env -u WAYLAND_DISPLAY -u QT_SCALE_FACTOR -u QT_SCREEN_SCALE_FACTORS \
    QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/runtime" \
    "$build/app/carrefour" >"$work/program.log" 2>&1 &
program_pid=$!
track "$program_pid"

"$build/bench/carrefour-soak-watch" "$caption" "$work/prediction" "$seconds" "$launch_ns" \
    >"$work/watch.log" 2>&1 &
watch_pid=$!
# The memory once the window runs, read after the first tick.
until grep -q '^first tick' "$work/watch.log" || ! kill -0 "$watch_pid" 2>/dev/null; do
    sleep 0.1
done
start_memory=$(memory)
start_cpu=$(cpu_ms)
tail -n +1 -f --pid="$watch_pid" "$work/watch.log" | tee -a "$report" &
tail_pid=$!
status=0
wait "$watch_pid" || status=$?
wait "$tail_pid" 2>/dev/null || true

kill -0 "$program_pid" 2>/dev/null || {
    say "soak: the program ended during the run: $(tail -n 20 "$work/program.log")"
    exit 1
}
end_memory=$(memory)
end_cpu=$(cpu_ms)
say "soak: memory at start: $start_memory; at end: $end_memory"
say "soak: CPU time of the program from the first tick to the end: $((end_cpu - start_cpu)) ms" \
    "over $seconds s"
if [[ -s $work/program.log ]]; then
    say "soak: the program printed:"
    sed 's/^/  /' "$work/program.log" | tee -a "$report"
fi
say "soak: ended $(date -Iseconds), $([[ $status -eq 0 ]] && echo "no mismatch" || echo "FAILED (status $status)")"
say "soak: report kept in $report"
exit "$status"

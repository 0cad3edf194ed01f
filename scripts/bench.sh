#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Équipe Carrefour
# SPDX-License-Identifier: MIT

# Builds the bench preset and prints one table of what the program costs: the
# controller's operations (Google Benchmark, a lamp board that does nothing), a
# tick with the repaint it causes beside a full repaint (offscreen platform), and
# the start-up to a painted window, peak resident memory and idle CPU of the real
# program beside a bare Qt window, launched alternately on one private Xvfb: LAUNCHES
# launches of each that idle IDLE_SECONDS, and three times as many short ones that
# add to the start-up figures; and the instructions each executes from exec to its first
# painted frame under callgrind (COUNTS runs of each, default 3), split by library. Figures
# are medians; the table and the split are also kept in build/bench/results/.
# Usage: scripts/bench.sh [LAUNCHES [IDLE_SECONDS]]   (10 launches of each, 30 s idle)
set -euo pipefail
# The figures are read and written with a decimal point, whatever the user's locale.
export LC_ALL=C.UTF-8
cd "$(dirname "$0")/.."
# shellcheck source=scripts/xvfb.sh
source scripts/xvfb.sh

launches=${1:-10}
idle=${2:-30}
if [[ ! $launches =~ ^[1-9][0-9]*$ || ! $idle =~ ^[1-9][0-9]*$ || $# -gt 2 ]]; then
    echo "Usage: $0 [LAUNCHES [IDLE_SECONDS]]" >&2
    exit 2
fi

load=$(cut -d' ' -f1-3 /proc/loadavg)
scripts/deps.sh
cmake --preset bench >/dev/null
cmake --build --preset bench >/dev/null
readonly build=build/bench
for target in bench/carrefour_controller_bench bench/carrefour_tick_bench \
    bench/carrefour-startup-probe bench/carrefour-bare-window app/carrefour \
    bench/libcarrefour-first-frame-hook.so; do
    [[ -x $build/$target ]] || {
        echo "bench: $build/$target was not built (see the bench/ messages of cmake --preset bench)" >&2
        exit 1
    }
done

open_session carrefour-bench

# The median of the numbers on standard input.
median() {
    sort -g | awk '{ v[NR] = $1 } END {
        if (NR == 0) { print "nan"; exit }
        print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
# Column $2 of the "_median" row named $1 in a Google Benchmark CSV file $3, in ns.
benchmark_ns() {
    awk -F, -v name="\"$1_median\"" '
        $1 == name {
            unit = $5; t = $3
            if (unit == "us") t *= 1e3; else if (unit == "ms") t *= 1e6; else if (unit == "s") t *= 1e9
            print t; found = 1 }
        END { if (!found) print "nan" }' "$2"
}
# The counter named $1 of benchmark row $2 in CSV file $3.
benchmark_counter() {
    awk -F, -v name="\"$2_median\"" -v counter="\"$1\"" '
        NR == 1 || /^name,/ { for (i = 1; i <= NF; i++) if ($i == counter) column = i }
        $1 == name && column { print $column; found = 1 }
        END { if (!found) print "nan" }' "$3"
}

echo "bench: controller and tick benchmarks..." >&2
common=(--benchmark_repetitions=5 --benchmark_report_aggregates_only=true
    --benchmark_format=csv)
"$build/bench/carrefour_controller_bench" "${common[@]}" >"$work/controller.csv" 2>"$work/controller.log"
"$build/bench/carrefour_tick_bench" "${common[@]}" >"$work/tick.csv" 2>"$work/tick.log"

# A private X server with a black root: a window shows black until its first paint.
start_xvfb "$work" -br || {
    echo "bench: Xvfb did not start" >&2
    exit 1
}

# One launch, measured from outside; appends its key=value line to $work/$1.
launch() {
    local name=$1 command=$2 idle_seconds=$3
    env -u WAYLAND_DISPLAY -u QT_SCALE_FACTOR -u QT_SCREEN_SCALE_FACTORS \
        QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/runtime" \
        "$build/bench/carrefour-startup-probe" --probe 100,100 --unpainted 000000 \
        --idle "$idle_seconds" -- \
        "$command" >>"$work/$name" 2>>"$work/launch.log" || {
        echo "bench: a launch of $command could not be measured:" >&2
        tail -n 5 "$work/launch.log" >&2
        exit 1
    }
}
readonly program=$build/app/carrefour bare=$build/bench/carrefour-bare-window
# One launch of each first, unmeasured, so that every measured one finds the files cached.
launch warmup "$bare" 1
launch warmup "$program" 1
# Alternately, each first in turn: $1 launches of each, idling $2 s, into $work/$3-*.
alternate() {
    local count=$1 idle_seconds=$2 set=$3 i
    for ((i = 1; i <= count; i++)); do
        if ((i % 2)); then
            launch "$set-bare" "$bare" "$idle_seconds"
            launch "$set-program" "$program" "$idle_seconds"
        else
            launch "$set-program" "$program" "$idle_seconds"
            launch "$set-bare" "$bare" "$idle_seconds"
        fi
    done
}
# The instructions from exec to the first painted frame: the hook ends the program once the
# first image put into one of its windows is flushed. The environment is emptied but for what
# the display needs, so that both programs see the same one, and the hash seed is fixed, so
# that the count repeats from run to run. Prints the count; keeps the profile in $3.
count_instructions() {
    local command=$1 profile=$2
    env -i LANG=C.UTF-8 QT_QPA_PLATFORM=xcb QT_HASH_SEED=0 DISPLAY="$DISPLAY" \
        XAUTHORITY="$XAUTHORITY" XDG_RUNTIME_DIR="$work/runtime" \
        LD_PRELOAD="$PWD/$build/bench/libcarrefour-first-frame-hook.so" \
        valgrind --tool=callgrind --callgrind-out-file="$profile" "$command" \
        >>"$work/callgrind.log" 2>&1 || {
        echo "bench: $command did not reach its first frame under callgrind (see $work/callgrind.log)" >&2
        exit 1
    }
    callgrind_annotate "$profile" 2>/dev/null | awk '/PROGRAM TOTALS/ && !seen++ { gsub(",", "", $1); print $1 }'
}
# Each object's own instructions in a callgrind profile ("COUNT NAME" lines): every cost line
# counts but the one after calls=, which is the callee's, already counted where it ran. An
# ob= or cob= field is "(N) NAME" the first time, "(N)" after: define() keeps N's name.
split_by_object() {
    awk 'function define(field, id) {
            if (!match(field, /^\([0-9]+\)/)) return field
            id = substr(field, 1, RLENGTH)
            if (length(field) > RLENGTH) name[id] = substr(field, RLENGTH + 2)
            return id
        }
        /^ob=/ { ob = define(substr($0, 4)); next }
        /^cob=/ { define(substr($0, 5)); next }
        /^calls=/ { skip = 1; next }
        /^[0-9+*-]/ { if (skip) skip = 0; else cost[ob] += $NF; next }
        END { for (o in cost) { n = (o in name) ? name[o] : o; sub(".*/", "", n); sub(/\.so.*/, "", n)
            printf "%d %s\n", cost[o], n } }' "$1"
}
counts=${COUNTS:-3}
echo "bench: $counts runs of each under callgrind, to the first frame..." >&2
for ((i = 1; i <= counts; i++)); do
    count_instructions "$bare" "$work/callgrind.bare.$i" >>"$work/instructions-bare"
    count_instructions "$program" "$work/callgrind.program.$i" >>"$work/instructions-program"
done
# The split of the last run of each, the libraries where the program's count differs most.
split_by_object "$work/callgrind.program.$counts" | sort -k2 >"$work/split-program"
split_by_object "$work/callgrind.bare.$counts" | sort -k2 >"$work/split-bare"
split=$work/split.md
{
    echo "| Object | Program | Bare window | Difference |"
    echo "|---|---:|---:|---:|"
    join -1 2 -2 2 -a 1 -a 2 -e 0 -o 0,1.1,2.1 "$work/split-program" "$work/split-bare" |
        awk '{ d = $2 - $3; printf "%d %s %.2f %.2f %+.2f\n", (d < 0 ? -d : d), $1, $2 / 1e6, $3 / 1e6, d / 1e6 }' |
        sort -rn | awk '$1 >= 50000 { printf "| %s | %s M | %s M | %s M |\n", $2, $3, $4, $5 }'
} >"$split"

quick=$((3 * launches))
echo "bench: $quick short launches of each, alternately..." >&2
alternate "$quick" 1 short
echo "bench: $launches launches of each, alternately, ${idle} s idle each..." >&2
alternate "$launches" "$idle" idle
cat "$work/short-bare" "$work/idle-bare" >"$work/bare"
cat "$work/short-program" "$work/idle-program" >"$work/program"

# The median of field $2 over the launches in $work/$1.
field() {
    sed -nE "s/.*\\b$2=([-0-9.]+).*/\\1/p" "$work/$1" | median
}

table=$work/table.md
{
    echo "| Measure | Program | Bare window | Program / bare | Target | Met |"
    echo "|---|---:|---:|---:|---|---|"
    for row in "Battement (normal cycle)" "Battement (flashing)" "Go(0) 25|6|20|10" \
        "Go(0) refused plan" "Go(1)"; do
        ns=$(benchmark_ns "$row" "$work/controller.csv")
        target="" met=""
        if [[ $row == Battement* ]]; then
            target="< 50 ns"
            met=$(awk -v v="$ns" 'BEGIN { print (v < 50) ? "yes" : "NO" }')
        fi
        printf '| Controller: %s | %.1f ns | | | %s | %s |\n' "${row//|/\\|}" "$ns" "$target" "$met"
    done
    window_px=$(benchmark_counter window_px "Full repaint of the window" "$work/tick.csv")
    for row in "Tick + repaint (normal cycle mean)" "Tick + repaint (flashing)" \
        "Tick + repaint (phase change)" "Full repaint of the window"; do
        ns=$(benchmark_ns "$row" "$work/tick.csv")
        px=$(benchmark_counter painted_px "$row" "$work/tick.csv")
        target="" met=""
        if [[ $row == Tick* ]]; then
            target="< 1 ms"
            met=$(awk -v v="$ns" 'BEGIN { print (v < 1e6) ? "yes" : "NO" }')
        fi
        printf '| %s, offscreen (%.0f of %.0f px repainted) | %.1f µs | | | %s | %s |\n' \
            "$row" "$px" "$window_px" "$(awk -v v="$ns" 'BEGIN { print v / 1000 }')" "$target" "$met"
    done
    p=$(median <"$work/instructions-program") b=$(median <"$work/instructions-bare")
    awk -v p="$p" -v b="$b" 'BEGIN { printf "| Instructions to the first painted frame (callgrind) | %.2f M | %.2f M | %.3f | ≤ 1.18 | %s |\n", p / 1e6, b / 1e6, p / b, (p / b <= 1.18) ? "yes" : "NO" }'
    p=$(field program painted_ms) b=$(field bare painted_ms)
    awk -v p="$p" -v b="$b" 'BEGIN { printf "| Start-up to a painted window | %.1f ms | %.1f ms | %.3f | ≤ 1.10 | %s |\n", p, b, p / b, (p / b <= 1.10) ? "yes" : "NO" }'
    p=$(field program map_ms) b=$(field bare map_ms)
    awk -v p="$p" -v b="$b" 'BEGIN { printf "| Start-up to the window mapped | %.1f ms | %.1f ms | %.3f | ≤ 1.05 | %s |\n", p, b, p / b, (p / b <= 1.05) ? "yes" : "NO" }'
    p=$(field program start_cpu_ms) b=$(field bare start_cpu_ms)
    awk -v p="$p" -v b="$b" 'BEGIN { printf "| CPU time up to the first paint | %.1f ms | %.1f ms | %.3f | | |\n", p, b, p / b }'
    p=$(field program peak_rss_kib) b=$(field bare peak_rss_kib)
    awk -v p="$p" -v b="$b" 'BEGIN { printf "| Peak resident memory | %.1f MiB | %.1f MiB | %.3f | ≤ 1.09 | %s |\n", p / 1024, b / 1024, p / b, (p / b <= 1.09) ? "yes" : "NO" }'
    p=$(field program objects) b=$(field bare objects)
    awk -v p="$p" -v b="$b" 'BEGIN { printf "| Shared objects mapped at the first paint | %d | %d | %+d | ≤ bare + 2 | %s |\n", p, b, p - b, (p <= b + 2) ? "yes" : "NO" }'
    p=$(field idle-program idle_cpu_pct) b=$(field idle-bare idle_cpu_pct)
    awk -v p="$p" -v b="$b" -v s="$idle" 'BEGIN { printf "| CPU while idle %d s | %.4f %% | %.4f %% | %+.4f points | within 0.2 points | %s |\n", s, p, b, p - b, (p - b <= 0.2 && b - p <= 0.2) ? "yes" : "NO" }'
} >"$table"

mkdir -p build/bench/results
kept=build/bench/results/bench-$(date +%Y%m%d-%H%M%S).md
cpu=$(awk -F': ' '/^model name/ { print $2; exit }' /proc/cpuinfo)
{
    echo "Command: scripts/bench.sh $launches $idle ($(date -Iseconds))"
    echo
    echo "Machine: ${cpu:-unknown processor}, $(nproc) cores, $(awk '/MemTotal/ { printf "%.0f GiB", $2 / 1048576 }' /proc/meminfo);" \
        "$(uname -sr); Qt $(dpkg-query -W -f='${Version}' libqt6core6 2>/dev/null || echo '?');" \
        "$(g++ --version | head -n 1); Google Benchmark $(dpkg-query -W -f='${Version}' libbenchmark-dev 2>/dev/null || echo '?');" \
        "Xvfb 1024x768x24; load average before the run $load."
    echo "Medians: benchmarks of 5 repetitions; instructions of $counts runs of each;" \
        "start-up and memory of $((quick + launches)) launches of each, idle CPU of the $launches that idled $idle s."
    echo
    cat "$table"
    echo
    echo "Instructions to the first frame by object (last of $counts runs each), where the two differ by 0.05 M or more:"
    echo
    cat "$split"
} | tee "$kept"
for name in short-bare short-program idle-bare idle-program; do
    sed "s/^/$name: /" "$work/$name"
done >"${kept%.md}.launches"
echo "bench: kept in $kept, each launch's figures in ${kept%.md}.launches" >&2

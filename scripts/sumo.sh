#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Équipe Carrefour
# SPDX-License-Identifier: MIT

# Runs timing plans in SUMO: writes the scenario of the crossroads with carrefour-trace --sumo
# into a temporary folder, builds its network with netconvert and runs it without a display,
# once per random seed (1 to N), the seeds in parallel; the demand lasts an hour and each run
# goes on until the network is empty, or for MINUTES simulated minutes when given, the
# vehicles still on their way then counted as unfinished. Then prints in French, per approach
# and overall, the mean time lost a vehicle with its 95 % confidence interval over the seeds,
# the level of service, the vehicles and the longest queue, the safety counts and SUMO's
# warnings about the signal plan.
# Usage: scripts/sumo.sh [--demand FICHIER] [--seeds N] [--jobs N] [--jsonl] T0|T1|T2|T3 [MINUTES]
#        scripts/sumo.sh [--demand FICHIER] [--seeds N] [--jobs N] [--jsonl] --compare T0|T1|T2|T3...
#                        [MINUTES]
#            runs every plan on the same seeds and puts them side by side
#        scripts/sumo.sh [--demand FICHIER] [--seeds N] [--jobs N] [--jsonl] [--time-limit MIN]
#                        --refine [T0|T1|T2|T3]
#            searches on the same seeds for a better plan near the given one, or near the one
#            carrefour-trace --propose gives, and puts the two side by side; where N seeds do
#            not decide between neighbours, it takes 2 N, then 4 N
#        scripts/sumo.sh --gui [--demand FICHIER] T0|T1|T2|T3 [MINUTES]
#            opens sumo-gui on the same scenario instead
#        scripts/sumo.sh --screenshot IMAGE T0|T1|T2|T3
#            saves sumo-gui's view of the crossroads, on a virtual X display, into IMAGE
#   --seeds N  the number of seeds, 1 to 100 (10 by default)
#   --jobs N   the runs at a time, 1 to 64 (the machine's cores by default)
#   --jsonl    one JSON line per plan instead of the tables; with --refine one line, the
#              plan it ends on, with the starting plan's line as "start" and the plans tried
#              as "steps"
#   --time-limit MIN  the minutes --refine searches at most, 1 to 999 (15 by default), checked
#              between its steps
# A refusal says what was wrong, then prints this usage, with status 2. TERM, HUP and Ctrl+C end
# the SUMO runs and remove the temporary folder (status 143, 129 and 130).
# The trace tool is $CARREFOUR_TRACE, else the release build's, built when missing.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
# French typography: a no-break space before « : » and inside « ».
nbsp=$'\xc2\xa0'

# usage REASON: what was wrong, in French, then the usage; status 2.
usage() {
    echo "sumo.sh${nbsp}: $1" >&2
    sed -n '/^# Usage:/,/^# The trace tool/{/^# The trace tool/d; s/^# \{0,1\}//; p;}' "$0" >&2
    exit 2
}

quoted() {
    echo "«${nbsp}$1${nbsp}»"
}

mode=run
demand=()
screenshot=
seeds=10
jobs=$(nproc)
compare=0
refine=0
time_limit=15
format=table
# count NAME VALUE MAX VARIABLE: sets VARIABLE to VALUE, a whole number from 1 to MAX whose
# leading zeros do not count against its digits.
count() {
    if [[ ! $2 =~ ^0*([1-9][0-9]{0,2})$ ]] || ((BASH_REMATCH[1] > $3)); then
        usage "$(quoted "$1") vaut un nombre entier de 1 à $3, pas $(quoted "$2")"
    fi
    printf -v "$4" %d "${BASH_REMATCH[1]}"
}
options=(--gui --compare --refine --jsonl --screenshot --demand --seeds --jobs --time-limit)
while [[ $# -gt 0 && $1 == -* ]]; do
    case $1 in
    --gui) mode=gui ;;
    --compare) compare=1 ;;
    --refine) refine=1 ;;
    --jsonl) format=jsonl ;;
    --screenshot | --demand | --seeds | --jobs | --time-limit)
        [[ $# -ge 2 && -n $2 && " ${options[*]} " != *" $2 "* ]] ||
            usage "il manque la valeur de $(quoted "$1")"
        case $1 in
        --screenshot)
            mode=screenshot
            screenshot=$2
            ;;
        --demand) demand=(--demand "$2") ;;
        --seeds) count --seeds "$2" 100 seeds ;;
        --jobs) count --jobs "$2" 64 jobs ;;
        --time-limit) count --time-limit "$2" 999 time_limit ;;
        esac
        shift
        ;;
    *) usage "option inconnue $(quoted "$1")" ;;
    esac
    shift
done
# A plan holds three « | »; MINUTES is a number, which no plan is.
minutes=
if [[ $# -ge 2 && ${*: -1} != *"|"* ]]; then
    minutes=${*: -1}
    set -- "${@:1:$#-1}"
fi
if ((refine)); then
    [[ $mode == run && $compare -eq 0 ]] ||
        usage "$(quoted --refine) ne s’emploie ni avec $(quoted --compare), ni avec $(quoted --gui), ni avec $(quoted --screenshot)"
    [[ $# -le 1 ]] || usage "$(quoted --refine) part d’un seul plan, pas $#"
    [[ -z $minutes ]] || usage "$(quoted --refine) ne prend pas MINUTES"
    plans=("$@")
elif ((compare)); then
    [[ $mode == run ]] ||
        usage "$(quoted --compare) ne s’emploie ni avec $(quoted --gui) ni avec $(quoted --screenshot)"
    [[ $# -ge 1 ]] || usage "il manque les plans à comparer"
    plans=("$@")
else
    [[ $# -ge 1 ]] || usage "il manque le plan T0|T1|T2|T3"
    [[ $# -eq 1 ]] || usage "un seul plan sans $(quoted --compare), pas $#"
    plans=("$1")
fi
if [[ -n $minutes && ! $minutes =~ ^[1-9][0-9]{0,3}$ ]]; then
    usage "MINUTES est un nombre entier de 1 à 9999, pas $(quoted "$minutes")"
fi
[[ $mode != screenshot || -z $minutes ]] || usage "$(quoted --screenshot) ne prend pas MINUTES"
[[ $mode != gui || -n $minutes ]] || minutes=60
limit=()
[[ -z $minutes ]] || limit=(--end $((minutes * 60)))

export SUMO_HOME=${SUMO_HOME:-/usr/share/sumo}
trace=${CARREFOUR_TRACE:-$root/build/release/tools/trace/carrefour-trace}
if [[ -z ${CARREFOUR_TRACE:-} && ! -x $trace ]]; then
    (cd "$root" && cmake --preset release >&2 && cmake --build --preset release --target carrefour-trace >&2)
fi

# shellcheck source=scripts/xvfb.sh
source "$here/xvfb.sh"
open_session carrefour-sumo

refine_steps=()
if ((refine)); then
    if [[ ${#plans[@]} -eq 0 ]]; then
        status=0
        "$trace" --propose --jsonl "${demand[@]}" >"$work/proposal.json" || status=$?
        [[ $status -eq 0 ]] || exit "$status"
        plans=("$(python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))["plan"])' "$work/proposal.json")")
    else
        # The plan is checked as --sumo checks it, before any run.
        status=0
        "$trace" --sumo "$work/check" "${demand[@]}" "${plans[0]}" || status=$?
        [[ $status -eq 0 ]] || exit "$status"
    fi
    # In the background, so that TERM or Ctrl+C ends the search at once rather than after it.
    python3 "$here/sumo_refine.py" "$trace" "${demand[1]:-}" "${plans[0]}" "$work/steps.json" \
        --seeds "$seeds" --jobs "$jobs" --time-limit "$time_limit" &
    track $!
    status=0
    wait $! || status=$?
    [[ $status -eq 0 ]] || exit "$status"
    end=$(python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))["end"])' "$work/steps.json")
    [[ $end == "${plans[0]}" ]] || plans+=("$end")
    refine_steps=(--refine "$work/steps.json")
fi

# One scenario per plan, its network built once.
for k in "${!plans[@]}"; do
    scenario=$work/plan$k
    status=0
    "$trace" --sumo "$scenario" "${demand[@]}" "${plans[$k]}" || status=$?
    [[ $status -eq 0 ]] || exit "$status"
    (cd "$scenario" && netconvert -c carrefour.netccfg --error-log "$work/netconvert.log" >/dev/null 2>&1) || {
        cat "$work/netconvert.log" >&2
        exit 1
    }
done
scenario=$work/plan0

case $mode in
gui)
    exec sumo-gui -c "$scenario/carrefour.sumocfg" "${limit[@]}"
    ;;
screenshot)
    # A moment of the third cycle of the default plan when the left turns of road A run,
    # their right-turn arrows blinking, with the queues of the other approaches waiting.
    readonly shot_time=205
    # netconvert moves the network so that its corner is at 0, 0: the view centres on the
    # junction where it ended up.
    read -r x y < <(python3 -c 'import sys, xml.etree.ElementTree as E
j = [j for j in E.parse(sys.argv[1]).getroot().iter("junction") if j.get("id") == "Carrefour"][0]
print(j.get("x"), j.get("y"))' "$scenario/carrefour.net.xml")
    cat >"$work/view.xml" <<EOF
<viewsettings>
    <scheme name="real world"/>
    <viewport zoom="1000" x="$x" y="$y"/>
    <delay value="0"/>
    <snapshot file="$work/view.png" time="$shot_time"/>
</viewsettings>
EOF
    start_xvfb "$work"
    sumo-gui -c "$scenario/carrefour.sumocfg" -g "$work/view.xml" --window-size 1000,1000 \
        --start --quit-on-end --end $((shot_time + 1)) --no-step-log >"$work/gui.log" 2>&1 || {
        cat "$work/gui.log" >&2
        exit 1
    }
    mkdir -p "$(dirname "$screenshot")"
    # Without the metadata ImageMagick adds (times, comments), the file changes only with the view.
    convert "$work/view.png" -strip -define png:exclude-chunks=date,time "$screenshot"
    echo "$screenshot: $(identify -format '%w x %h' "$screenshot")"
    exit 0
    ;;
esac

# Every run in a folder of its own, with the scenario's files: SUMO writes its outputs there.
runs=()
run_seeds=()
for k in "${!plans[@]}"; do
    for ((seed = 1; seed <= seeds; ++seed)); do
        run=$work/plan$k-seed$seed
        mkdir "$run"
        cp "$work/plan$k"/carrefour.{net,rou,add}.xml "$work/plan$k/carrefour.sumocfg" "$run"
        runs+=("$run")
        run_seeds+=("$seed")
    done
done
total=${#runs[@]}
progress() {
    printf '\rSimulation%s: %d / %d' "$nbsp" "$1" "$total" >&2
}
# The runs going on, by process id: each is SUMO itself, so that ending the script (TERM,
# Ctrl+C, a failed run) ends them, and waits for them, before the work folder goes.
declare -A running=()
stop_runs() {
    local pid
    for pid in "${!running[@]}"; do
        stop_process "$pid"
    done
}
trap 'stop_runs; close_session' EXIT
# wait_run: waits for the next run to end; a failed run prints SUMO's messages and ends the script.
wait_run() {
    local pid status=0
    wait -n -p pid "${!running[@]}" || status=$?
    local run=${running[$pid]}
    unset "running[$pid]"
    if ((status != 0)); then
        echo >&2
        cat "$run/sumo.log" >&2
        exit 1
    fi
    done_runs=$((done_runs + 1))
    progress "$done_runs"
}
progress 0
done_runs=0
for r in "${!runs[@]}"; do
    ((${#running[@]} < jobs)) || wait_run
    (cd "${runs[r]}" && exec sumo -c carrefour.sumocfg --seed "${run_seeds[r]}" --no-step-log \
        --error-log warnings.log "${limit[@]}" >sumo.log 2>&1) &
    running[$!]=${runs[r]}
done
while ((${#running[@]} > 0)); do
    wait_run
done
printf '\n\n' >&2
python3 "$here/sumo_report.py" --"$format" --seeds "$seeds" ${minutes:+--minutes "$minutes"} \
    "${refine_steps[@]}" "$work" "${plans[@]}"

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
#            runs every plan on the same seeds and puts them side by side
#        scripts/sumo.sh [--demand FICHIER] [--seeds N] [--jobs N] [--jsonl] [--time-limit MIN]
#                        --refine [T0|T1|T2|T3]
#            searches on the same seeds for a better plan near the given one, or near the one
#            carrefour-trace --propose gives, and puts the two side by side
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
# The trace tool is $CARREFOUR_TRACE, else the release build's, built when missing.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
# French typography: a no-break space before « : » and inside « ».
nbsp=$'\xc2\xa0'

usage() {
    sed -n '/^# Usage:/,/^# The trace tool/{/^# The trace tool/d; s/^# \{0,1\}//; p;}' "$0" >&2
    exit 2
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
while [[ $# -gt 0 && $1 == -* ]]; do
    case $1 in
    --gui) mode=gui ;;
    --compare) compare=1 ;;
    --refine) refine=1 ;;
    --jsonl) format=jsonl ;;
    --screenshot)
        [[ $# -ge 2 ]] || usage
        mode=screenshot
        screenshot=$2
        shift
        ;;
    --demand)
        [[ $# -ge 2 ]] || usage
        demand=(--demand "$2")
        shift
        ;;
    --time-limit)
        [[ $# -ge 2 && $2 =~ ^[1-9][0-9]{0,2}$ ]] || usage
        time_limit=$2
        shift
        ;;
    --seeds | --jobs)
        [[ $# -ge 2 && $2 =~ ^[1-9][0-9]{0,2}$ ]] || usage
        if [[ $1 == --seeds ]]; then seeds=$2; else jobs=$2; fi
        shift
        ;;
    *) usage ;;
    esac
    shift
done
((seeds <= 100 && jobs <= 64)) || usage
minutes=
if ((refine)); then
    [[ $mode == run && $compare -eq 0 && $# -le 1 ]] || usage
    plans=("$@")
elif ((compare)); then
    [[ $mode == run && $# -ge 1 ]] || usage
    plans=("$@")
else
    [[ $# -ge 1 && $# -le 2 ]] || usage
    plans=("$1")
    minutes=${2:-}
fi
if [[ -n $minutes && ! $minutes =~ ^[1-9][0-9]{0,3}$ ]]; then
    echo "sumo.sh${nbsp}: MINUTES est un nombre entier de 1 à 9999, pas «${nbsp}$minutes${nbsp}»" >&2
    exit 2
fi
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
    python3 "$here/sumo_refine.py" "$trace" "${demand[1]:-}" "${plans[0]}" "$work/steps.json" \
        --seeds "$seeds" --jobs "$jobs" --time-limit "$time_limit"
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
for k in "${!plans[@]}"; do
    for ((seed = 1; seed <= seeds; ++seed)); do
        run=$work/plan$k-seed$seed
        mkdir "$run"
        cp "$work/plan$k"/carrefour.{net,rou,add}.xml "$work/plan$k/carrefour.sumocfg" "$run"
        runs+=("$run $seed")
    done
done
total=${#runs[@]}
progress() {
    printf '\rSimulation%s: %d / %d' "$nbsp" "$1" "$total" >&2
}
progress 0
done_runs=0
export SUMO_END=${limit[*]}
# shellcheck disable=SC2016 # expanded by the shell xargs starts
printf '%s\n' "${runs[@]}" |
    xargs -P "$jobs" -L 1 bash -c 'cd "$1" && sumo -c carrefour.sumocfg --seed "$2" --no-step-log \
        --error-log warnings.log $SUMO_END >sumo.log 2>&1 && echo ok || { cat sumo.log >&2; echo failed; }' _ |
    while read -r result; do
        [[ $result == ok ]] || exit 1
        done_runs=$((done_runs + 1))
        progress "$done_runs"
    done || {
    echo >&2
    exit 1
}
printf '\n\n' >&2
python3 "$here/sumo_report.py" --"$format" --seeds "$seeds" ${minutes:+--minutes "$minutes"} \
    "${refine_steps[@]}" "$work" "${plans[@]}"

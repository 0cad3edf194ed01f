#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Équipe Carrefour
# SPDX-License-Identifier: MIT

# Runs a timing plan in SUMO: writes the scenario of the crossroads with carrefour-trace
# --sumo into a temporary folder, builds its network with netconvert and runs it without a
# display for MINUTES simulated minutes (60 by default), then prints in French what the
# traffic did per approach, the safety counts and SUMO's warnings about the signal plan.
# Usage: scripts/sumo.sh [--demand FICHIER] T0|T1|T2|T3 [MINUTES]
#        scripts/sumo.sh --gui [--demand FICHIER] T0|T1|T2|T3 [MINUTES]
#            opens sumo-gui on the same scenario instead
#        scripts/sumo.sh --screenshot IMAGE T0|T1|T2|T3
#            saves sumo-gui's view of the crossroads, on a virtual X display, into IMAGE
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
while [[ $# -gt 0 && $1 == -* ]]; do
    case $1 in
    --gui) mode=gui ;;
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
    *) usage ;;
    esac
    shift
done
[[ $# -ge 1 && $# -le 2 ]] || usage
plan=$1
minutes=${2:-60}
[[ $minutes =~ ^[1-9][0-9]{0,3}$ ]] || {
    echo "sumo.sh${nbsp}: MINUTES est un nombre entier de 1 à 9999, pas «${nbsp}$minutes${nbsp}»" >&2
    exit 2
}
seconds=$((minutes * 60))

export SUMO_HOME=${SUMO_HOME:-/usr/share/sumo}
trace=${CARREFOUR_TRACE:-$root/build/release/tools/trace/carrefour-trace}
if [[ -z ${CARREFOUR_TRACE:-} && ! -x $trace ]]; then
    (cd "$root" && cmake --preset release >&2 && cmake --build --preset release --target carrefour-trace >&2)
fi

# shellcheck source=scripts/xvfb.sh
source "$here/xvfb.sh"
open_session carrefour-sumo

scenario=$work/scenario
status=0
"$trace" --sumo "$scenario" "${demand[@]}" "$plan" || status=$?
[[ $status -eq 0 ]] || exit "$status"
(cd "$scenario" && netconvert -c carrefour.netccfg --error-log "$work/netconvert.log" >/dev/null 2>&1) || {
    cat "$work/netconvert.log" >&2
    exit 1
}

case $mode in
gui)
    exec sumo-gui -c "$scenario/carrefour.sumocfg" --end "$seconds"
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

# SUMO's step log, one line a simulated minute, becomes a progress line on standard error.
progress() {
    printf '\rSimulation%s: %d / %d minutes' "$nbsp" "$1" "$minutes" >&2
}
if ! (cd "$scenario" && sumo -c carrefour.sumocfg --end "$seconds" --step-log.period 60 \
    --error-log "$work/warnings.log" 2>"$work/sumo.log") |
    tr '\r' '\n' |
    while read -r word step _; do
        if [[ $word == Step && $step =~ ^#([0-9]+) ]]; then
            progress $((BASH_REMATCH[1] / 60))
        fi
    done; then
    echo >&2
    cat "$work/sumo.log" >&2
    exit 1
fi
progress "$minutes"
printf '\n\n' >&2
python3 "$here/sumo_report.py" "$scenario" "$work/warnings.log" "$plan" "$minutes"

#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Équipe Carrefour
# SPDX-License-Identifier: MIT

# scripts/sumo.sh ended by TERM while its runs go on ends them, removes its temporary
# folder and exits with status 143, without waiting for them. The runs are a stand-in for
# sumo that writes down its process id and sleeps ten minutes: a script that waited for
# them would outlast the minute it is given here. Status 77 (skipped) without netconvert.
# Usage: sumo_term_test.sh SUMO_SCRIPT TRACE
set -euo pipefail
script=$1
trace=$2
command -v netconvert >/dev/null || exit 77
folder=$PWD/sumo-term
pid=

fail() {
    echo "sumo_term_test.sh: $1" >&2
    exit 1
}

# Whatever a failing script left: its whole session, then any stand-in that outlived it.
cleanup() {
    [[ -z $pid ]] || kill -KILL -- "-$pid" 2>/dev/null || true
    if [[ -f $folder/pids ]]; then
        while read -r stand_in; do
            kill -KILL "$stand_in" 2>/dev/null || true
        done <"$folder/pids"
    fi
    rm -rf "$folder"
}
trap cleanup EXIT

rm -rf "$folder"
mkdir -p "$folder/bin" "$folder/tmp"
cat >"$folder/bin/sumo" <<'STAND_IN'
#!/bin/sh
echo $$ >>"$STAND_IN_PIDS"
exec sleep 600
STAND_IN
chmod +x "$folder/bin/sumo"

# In a session of its own, so that the test can end all it started if it does not end.
PATH=$folder/bin:$PATH TMPDIR=$folder/tmp CARREFOUR_TRACE=$trace STAND_IN_PIDS=$folder/pids \
    setsid "$script" --seeds 3 --jobs 2 '25|6|20|10' >"$folder/out" 2>"$folder/err" &
pid=$!
for ((i = 0; i < 600; i++)); do
    [[ -f $folder/pids && $(wc -l <"$folder/pids") -ge 2 ]] && break
    sleep 0.1
done
[[ -f $folder/pids && $(wc -l <"$folder/pids") -ge 2 ]] ||
    fail "its two runs did not start within a minute: $(cat "$folder/err")"

# A minute after TERM, the watchdog ends the script's session: status 137. Ended itself, it
# ends its sleep too, which would otherwise hold the test's output open for the minute.
watch() {
    local sleeper=
    trap '[[ -z $sleeper ]] || kill "$sleeper" 2>/dev/null; exit 0' TERM
    sleep 60 &
    sleeper=$!
    wait "$sleeper"
    kill -KILL -- "-$pid" 2>/dev/null
}
kill -TERM "$pid"
watch &
watchdog=$!
status=0
wait "$pid" || status=$?
kill "$watchdog" 2>/dev/null || true
[[ $status -ne 137 ]] || fail "still running a minute after TERM"
pid=
[[ $status -eq 143 ]] || fail "status $status after TERM, not 143: $(cat "$folder/err")"
while read -r stand_in; do
    ! kill -0 "$stand_in" 2>/dev/null || fail "run $stand_in still running"
done <"$folder/pids"
[[ $(wc -l <"$folder/pids") -eq 2 ]] || fail "a third run started after TERM"
left=$(ls -A "$folder/tmp")
[[ -z $left ]] || fail "left in the temporary folder: $left"

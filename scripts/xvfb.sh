#!/usr/bin/env bash
# Functions for the scripts that run the program on a private virtual X display;
# sourced, not run.

# start_xvfb WORK [XVFB_OPTION...]: starts Xvfb on the first free display number,
# which the server reports itself, so that runs side by side never collide; a fresh
# cookie in WORK/Xauthority lets only this script's clients connect. Sets xvfb_pid
# and exports DISPLAY and XAUTHORITY. Returns 1, with the server's log on standard
# error, when no display comes within 30 s.
start_xvfb() {
    local work=$1 cookie i
    shift
    export XAUTHORITY=$work/Xauthority
    cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
    : >"$XAUTHORITY"
    : >"$work/display"
    xauth -q add :0 . "$cookie"
    Xvfb -displayfd 3 -auth "$XAUTHORITY" -screen 0 1024x768x24 -nolisten tcp -noreset "$@" \
        3>"$work/display" >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for ((i = 0; i < 300; i++)); do
        [[ $(<"$work/display") == *[0-9] ]] && break
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.1
    done
    if [[ $(<"$work/display") != *[0-9] ]]; then
        cat "$work/xvfb.log" >&2
        return 1
    fi
    export DISPLAY=:$(<"$work/display")
    xauth -q add "$DISPLAY" . "$cookie"
}

# stop_process PID: ends a process started by the script, TERM first, then KILL if
# it is still there after 5 s, and waits for it. Does nothing for an empty PID.
stop_process() {
    local pid=$1 i
    [[ -n $pid ]] || return 0
    kill "$pid" 2>/dev/null || return 0
    for ((i = 0; i < 50; i++)); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -KILL "$pid" 2>/dev/null || true
    { wait "$pid"; } 2>/dev/null || true
}

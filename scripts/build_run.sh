#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Équipe Carrefour
# SPDX-License-Identifier: MIT

# A function for the scripts that build the program before running it; sourced, not run.

# build_run_preset: configures and builds the run preset from the top of the sources, with
# CMake's and the compiler's output in build/run.log. Shows one line on standard error for each
# stage that has work to do, « Configuration » for a first configure and « Compilation » when
# something is out of date, and the log's path when a stage fails (returning 1); nothing when
# the program is up to date.
build_run_preset() {
    local log=$PWD/build/run.log
    mkdir -p build
    : >"$log"
    [[ -f build/run/CMakeCache.txt ]] || echo "Configuration" >&2
    if ! cmake --preset run >>"$log" 2>&1; then
        echo "La configuration a échoué ; le journal : $log" >&2
        return 1
    fi
    if ! cmake --build --preset run -- -n 2>/dev/null | grep -q '^ninja: no work to do'; then
        echo "Compilation" >&2
    fi
    if ! cmake --build --preset run >>"$log" 2>&1; then
        echo "La compilation a échoué ; le journal : $log" >&2
        return 1
    fi
}

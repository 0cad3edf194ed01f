#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Équipe Carrefour
# SPDX-License-Identifier: MIT

# The Windows package the tests read, and what they do without it. Sourced, not run; the caller
# defines `fail MESSAGE` (which must not return).

readonly skipped=77

# need_package FILE: fails unless FILE, an output of scripts/windows.sh, is there. Without it the
# test is skipped, unless CARREFOUR_WINDOWS_REQUIRED is 1 (./test.sh builds the package first
# and sets it, so that there a missing package fails).
need_package() {
    [[ -f $1 ]] && return 0
    if [[ ${CARREFOUR_WINDOWS_REQUIRED:-0} == 1 ]]; then
        fail "no $1: scripts/windows.sh makes it"
    fi
    echo "SKIPPED: no $1 (scripts/windows.sh makes it)"
    exit "$skipped"
}

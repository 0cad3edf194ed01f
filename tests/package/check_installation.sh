#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Équipe Carrefour
# SPDX-License-Identifier: MIT
#
# Checks an installed tree whole: its files, the trace tool and the window. Every check runs, so
# that one failure does not hide another; a window check that cannot run here makes the whole a
# skip only when the rest passed.
# Usage: check_installation.sh PREFIX DESKTOP_ID APP_BUILD_DIR PICTURES_DIR CAPTION VERSION
# Exit status: 0 passed, 1 failed, 77 when the window checks cannot run here.
set -euo pipefail

prefix=$1
id=$2
app_build_dir=$3
pictures_dir=$4
caption=$5
version=$6
here=$(dirname "$0")

failed=0
skipped=0
run_check() {
    local status=0
    "$@" || status=$?
    if ((status == 77)); then
        skipped=1
    elif ((status != 0)); then
        failed=1
    fi
}
run_check "$here/check_installed_files.sh" "$prefix" "$id" "$app_build_dir" "$pictures_dir"
run_check "$here/check_trace_program.sh" "$prefix/bin/carrefour-trace" "$version"
run_check "$here/check_program.sh" "$prefix/bin/carrefour" \
    "$prefix/share/applications/$id.desktop" "$caption"
((failed == 0)) || exit 1
((skipped == 0)) || exit 77

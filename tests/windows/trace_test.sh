#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Équipe Carrefour
# SPDX-License-Identifier: MIT

# carrefour-trace.exe from the Windows zip, run under Wine, against the Linux build of the same
# source: for each script of the table, the same lines on standard output and standard error and
# the same exit status. Windows ends a line with CR LF where Linux writes LF; the lines are
# compared without it.
# Usage: tests/windows/trace_test.sh path/to/linux/carrefour-trace path/to/carrefour-win64.zip
set -euo pipefail
here=$(dirname "$0")
# shellcheck source=scripts/xvfb.sh
source "$here/../../scripts/xvfb.sh"
# shellcheck source=scripts/wine.sh
source "$here/../../scripts/wine.sh"
# shellcheck source=tests/windows/package.sh
source "$here/package.sh"

say() {
    echo "windows_trace: $*"
}

fail() {
    echo "windows_trace: FAIL: $*" >&2
    exit 1
}

# NAME=ARGUMENTS, the arguments separated by ";"; arguments after "<" are given as lines on
# standard input instead.
readonly cases=(
    "defaults_160_ticks=appliquer 25|6|20|10;battement 160"
    "refused_plan=appliquer 25|10905|20|10;battement 3;appliquer 25|6|20|10;battement 2"
    "panne=appliquer 25|6|20|10;battement 30;panne;battement 5;appliquer 25|6|20|10;battement 3"
    "jsonl=--jsonl;appliquer 25|6|20|10;battement 80;panne;battement 3"
    "review_defaults=--review;25|6|20|10"
    "review_zero_plan=--review;0|0|0|0"
    "unknown_command=appliquer 25|6|20|10;voler"
    "standard_input=<appliquer 25|6|20|10;# commentaire;;battement 5;panne;battement 2"
    "standard_input_utf8_mark=<"$'\xEF\xBB\xBF'"appliquer 25|6|20|10;battement 3"
    "standard_input_utf16=<"$'\xFF\xFE'"panne"
    "standard_input_bad_line=<battement 2;"$'\x1B'"[2Jvert;battement"
    "standard_input_long_line=<panne;battement $(printf '1%.0s' {1..5000})"
    "version=--version"
)

if [[ $# -ne 2 ]]; then
    echo "Usage: $0 path/to/linux/carrefour-trace path/to/carrefour-win64.zip" >&2
    exit 2
fi
linux=$1 zip=$2
[[ -x $linux ]] || fail "no program at $linux"
need_package "$zip"
need_wine
command -v unzip >/dev/null 2>&1 || fail "unzip is missing: scripts/deps.sh installs it"

open_session carrefour-windows-trace
open_prefix
unzip -q "$zip" -d "$work/zip"
windows=$(find "$work/zip" -name carrefour-trace.exe)
[[ -n $windows ]] || fail "no carrefour-trace.exe in $zip"

# run NAME SIDE GIVEN PROGRAM...: runs the case GIVEN (arguments, or "<" and input lines, split
# at ";") on one side into WORK/NAME.SIDE.{out,err,status}.
run() {
    local name=$1 side=$2 given=$3 status=0
    shift 3
    local -a arguments=() lines=()
    if [[ $given == '<'* ]]; then
        IFS=';' read -r -a lines <<<"${given#<}"
    else
        IFS=';' read -r -a arguments <<<"$given"
    fi
    printf '%s\n' "${lines[@]}" | "$@" "${arguments[@]}" \
        >"$work/$name.$side.out" 2>"$work/$name.$side.err" || status=$?
    echo "$status" >"$work/$name.$side.status"
    sed -i 's/\r$//' "$work/$name.$side.out" "$work/$name.$side.err"
}

failures=0
for entry in "${cases[@]}"; do
    name=${entry%%=*}
    given=${entry#*=}
    run "$name" linux "$given" "$linux"
    run "$name" windows "$given" wine "$windows"
    [[ -s $work/$name.linux.out || -s $work/$name.linux.err ]] ||
        fail "$name: the Linux build printed nothing"
    problem=
    for part in out err status; do
        if ! cmp -s "$work/$name.linux.$part" "$work/$name.windows.$part"; then
            problem+=" $part"
            diff "$work/$name.linux.$part" "$work/$name.windows.$part" | head -n 10 >&2 || true
        fi
    done
    if [[ -n $problem ]]; then
        echo "windows_trace: $name: differs in$problem" >&2
        failures=$((failures + 1))
    else
        say "$name: $(cat "$work/$name.linux.out" "$work/$name.linux.err" | wc -l) line(s)," \
            "status $(<"$work/$name.linux.status"), as on Linux"
    fi
done
((failures == 0)) || fail "$failures of ${#cases[@]} scripts differ"
say "PASS"

#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Équipe Carrefour
# SPDX-License-Identifier: MIT

# carrefour-trace.exe from the Windows zip, run under Wine, against the Linux build of the same
# source: for each script of the table, the same lines on standard output and standard error, the
# same exit status and the same files written, each side in a folder of its own that holds
# « Données/Ω.txt », a demand file (paths with « Données » and « Ω » come and go as UTF-8).
# Windows ends a line with CR LF where Linux writes LF; the lines are compared without it.
# Redirected, the output is the same bytes (UTF-8, no byte-order mark); a case whose Linux run
# writes to one stream only is run again with that stream on a console (Wine's, on a terminal
# that `script` gives), which must show the same text: Wine's console draws the text it is given
# in the terminal's UTF-8, moving the cursor over runs of blanks.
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
    "propose=--propose"
    "demand_path=--review;25|6|20|10;--demand;Données/Ω.txt"
    "missing_path=--review;25|6|20|10;--demand;Données/absente.txt"
    "svg_path=--svg;Données/Ω.svg;appliquer 25|6|20|10;battement 20"
)
# The demand file both sides read.
readonly demand="a_nord = 700
b_est = 250"

if [[ $# -ne 2 ]]; then
    echo "Usage: $0 path/to/linux/carrefour-trace path/to/carrefour-win64.zip" >&2
    exit 2
fi
linux=$(realpath "$1") zip=$2
[[ -x $linux ]] || fail "no program at $linux"
need_package "$zip"
need_wine
for tool in unzip script perl; do
    command -v "$tool" >/dev/null 2>&1 || fail "$tool is missing: scripts/deps.sh installs it"
done

open_session carrefour-windows-trace
open_prefix
unzip -q "$zip" -d "$work/zip"
windows=$(find "$work/zip" -name carrefour-trace.exe)
[[ -n $windows ]] || fail "no carrefour-trace.exe in $zip"

# run NAME SIDE GIVEN PROGRAM...: runs the case GIVEN (arguments, or "<" and input lines, split
# at ";") on one side, in WORK/NAME.SIDE.d with its demand file, into WORK/NAME.SIDE.{out,err,status}.
run() {
    local name=$1 side=$2 given=$3 status=0
    shift 3
    local -a arguments=() lines=()
    if [[ $given == '<'* ]]; then
        IFS=';' read -r -a lines <<<"${given#<}"
    else
        IFS=';' read -r -a arguments <<<"$given"
    fi
    mkdir -p "$work/$name.$side.d/Données"
    echo "$demand" >"$work/$name.$side.d/Données/Ω.txt"
    (cd "$work/$name.$side.d" && printf '%s\n' "${lines[@]}" | "$@" "${arguments[@]}" \
        >"$work/$name.$side.out" 2>"$work/$name.$side.err") || status=$?
    echo "$status" >"$work/$name.$side.status"
    sed -i 's/\r$//' "$work/$name.$side.out" "$work/$name.$side.err"
}

# on_console NAME STREAM: runs the arguments of case NAME on Windows again, with STREAM (out or
# err) on a console, what the console shows into WORK/NAME.console, as plain lines.
on_console() {
    local name=$1 stream=$2 command
    local -a arguments=()
    IFS=';' read -r -a arguments <<<"${cases_by_name[$name]}"
    command=$(printf '%q ' wine "$windows" "${arguments[@]}")
    if [[ $stream == out ]]; then
        command+=" 2>/dev/null"
    else
        command+=" >/dev/null"
    fi
    # A console wider than any line, so that none wraps.
    (cd "$work/$name.windows.d" && SHELL=/bin/bash timeout 60 script -qec "stty cols 400 rows 60; $command" /dev/null \
        </dev/null >"$work/$name.console.raw") || true
    perl -pe 's/\e\[\?25[hl]//g; s/\e\[K\e\[(\d+)C/" " x $1/ge; s/\r//g' \
        "$work/$name.console.raw" >"$work/$name.console"
}

declare -A cases_by_name
failures=0
consoles=0
for entry in "${cases[@]}"; do
    name=${entry%%=*}
    given=${entry#*=}
    cases_by_name[$name]=$given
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
    if ! diff -r "$work/$name.linux.d" "$work/$name.windows.d" >&2; then
        problem+=" files"
    fi
    # One stream written, not from standard input: again with it on a console.
    if [[ $given != '<'* && (! -s $work/$name.linux.out || ! -s $work/$name.linux.err) ]]; then
        stream=out
        [[ -s $work/$name.linux.out ]] || stream=err
        on_console "$name" "$stream"
        if ! cmp -s "$work/$name.linux.$stream" "$work/$name.console"; then
            problem+=" console"
            diff "$work/$name.linux.$stream" "$work/$name.console" | head -n 10 >&2 || true
        fi
        consoles=$((consoles + 1))
    fi
    if [[ -n $problem ]]; then
        echo "windows_trace: $name: differs in$problem" >&2
        failures=$((failures + 1))
    else
        say "$name: $(cat "$work/$name.linux.out" "$work/$name.linux.err" | wc -l) line(s)," \
            "status $(<"$work/$name.linux.status"), as on Linux"
    fi
done
((failures == 0)) || fail "$failures of ${#cases[@]} scripts differ"
say "$consoles of them showed the same text on a console"
say "PASS"

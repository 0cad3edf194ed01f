#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Équipe Carrefour
# SPDX-License-Identifier: MIT
#
# Runs an installed carrefour-trace: it needs no graphical toolkit (it runs where no desktop is),
# names its version, and plays a whole cycle of the default plan, one state line a step.
# Usage: check_trace_program.sh PROGRAM VERSION
set -euo pipefail

program=$1
version=$2

fail() {
    echo "FAILED: $*" >&2
    exit 1
}

[[ -x $program ]] || fail "$program is not an executable file"

if command -v readelf >/dev/null; then
    qt=$(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(libQt[^]]*\)\]/\1/p')
    [[ -z $qt ]] || fail "$program links the toolkit: ${qt//$'\n'/ }"
fi

reported=$("$program" --version) || fail "$program --version ended with status $?"
[[ $reported == "carrefour-trace $version" ]] ||
    fail "$program --version prints '$reported', not 'carrefour-trace $version'"

output=$("$program" --jsonl 'appliquer 25|6|20|10' 'battement 73') ||
    fail "$program ended with status $? on one cycle of the default plan"
applies=$(grep -c '"event":"appliquer"' <<<"$output" || true)
ticks=$(grep -c '"event":"battement"' <<<"$output" || true)
lines=$(wc -l <<<"$output")
((applies == 1 && ticks == 73 && lines == 74)) ||
    fail "one apply and 73 ticks gave $applies apply, $ticks tick and $lines lines in all"
echo "$program: $reported, one cycle of the default plan in $lines lines"

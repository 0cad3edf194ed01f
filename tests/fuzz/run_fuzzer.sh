#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Équipe Carrefour
# SPDX-License-Identifier: MIT

# Runs the controller's fuzzer for a bounded time from the seed corpus, in a fresh
# working folder, so that the committed seeds are never changed. Exits 77 (reported
# by CTest as skipped) with a note when there is no fuzzer.
# Usage: run_fuzzer.sh FUZZER SEEDS WORKDIR SECONDS [NOTE]
set -euo pipefail

if [[ $# -lt 4 ]]; then
    echo "Usage: $0 FUZZER SEEDS WORKDIR SECONDS [NOTE]" >&2
    exit 2
fi
fuzzer=$1 seeds=$2 work=$3 seconds=$4 note=${5:-}

if [[ -z $fuzzer || ! -x $fuzzer ]]; then
    echo "note: fuzz_controller skipped: ${note:-the fuzzer was not built}." \
        "Install clang and libclang-rt-dev, then configure again."
    exit 77
fi

rm -rf "$work"
mkdir -p "$work/corpus" "$work/artifacts"
status=0
"$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -max_len=4096 \
    -print_final_stats=1 -artifact_prefix="$work/artifacts/" \
    "$work/corpus" "$seeds" >"$work/fuzz.log" 2>&1 || status=$?
tail -n 25 "$work/fuzz.log"
if ((status != 0)); then
    echo "fuzz_controller: the fuzzer stopped with status $status; the input is kept in $work/artifacts/"
    ls -l "$work/artifacts/"
fi
exit "$status"

#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Équipe Carrefour
# SPDX-License-Identifier: MIT
#
# Runs Debian's checker lintian on the package deb_build.sh made and fails on any error or
# warning it prints; what it says at the other levels is shown, not judged. Overrides the package
# ships with their reasons count, as they do for Debian's own packages.
# Usage: lintian_test.sh WORK_DIR
# Exit status: 0 passed, 1 failed, 77 without lintian or without a package.
set -euo pipefail

work=$1

if [[ -f $work/SKIPPED ]]; then
    cat "$work/SKIPPED"
    exit 77
fi
if ! command -v lintian >/dev/null; then
    echo "SKIPPED: no lintian (Debian package lintian)"
    exit 77
fi
packages=("$work"/package/*.deb)
[[ -f ${packages[0]} ]] || { echo "FAILED: no package in $work" >&2; exit 1; }

# Lintian's own notes (that it runs as root, for one) go to standard error, its findings to
# standard output, one a line: "E: package: tag [where]", with W, I, P, X and O for the rest.
# Lintian leaves a cache file of its own in the temporary folder: it gets one here, emptied
# before and after.
lintian_tmp=$work/lintian-tmp
rm -rf "$lintian_tmp"
mkdir -p "$lintian_tmp"
trap 'rm -rf "$lintian_tmp"' EXIT
status=0
report=$(TMPDIR=$lintian_tmp lintian --pedantic "${packages[0]}" 2>"$work/lintian.log") || status=$?
echo "$report"
# Status 1 is lintian's for errors found, which the report shows; above it lintian itself failed.
if ((status > 1)); then
    cat "$work/lintian.log" >&2
    echo "FAILED: lintian could not check ${packages[0]}" >&2
    exit 1
fi
if grep -qE '^[EW]: ' <<<"$report"; then
    echo "FAILED: lintian reports errors or warnings on ${packages[0]}" >&2
    exit 1
fi
echo "$(basename "${packages[0]}"): no lintian error or warning"

#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Équipe Carrefour
# SPDX-License-Identifier: MIT
#
# Checks with `reuse lint` that every file of the sources states its copyright and licence, in a
# header or in .reuse/dep5, and that every licence named has its text under LICENSES/.
# Usage: reuse_test.sh SOURCE_DIR
# Exit status: 0 passed, 1 failed, 77 without reuse (Debian package reuse).
set -euo pipefail

source_dir=$1

if ! command -v reuse >/dev/null; then
    echo "SKIPPED: no reuse (Debian package reuse)"
    exit 77
fi
reuse --root "$source_dir" lint || { echo "FAILED: reuse lint" >&2; exit 1; }

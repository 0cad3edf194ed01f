#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Équipe Carrefour
# SPDX-License-Identifier: MIT

# Runs a check of a Windows package once the package is there (see need_package in package.sh).
# Usage: tests/windows/package_test.sh NAME PACKAGE COMMAND...
set -euo pipefail
# shellcheck source=tests/windows/package.sh
source "$(dirname "$0")/package.sh"

fail() {
    echo "windows_$name: FAIL: $*" >&2
    exit 1
}

name=$1 package=$2
shift 2
need_package "$package"
exec "$@" "$package"

#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Équipe Carrefour
# SPDX-License-Identifier: MIT

# Validates the desktop entry the build made with desktop-file-validate, failing on its warnings
# as well as its errors (only hints pass), and checks that it starts the program by name.
# Usage: validate_desktop_entry.sh ENTRY
# Exit status: 0 passed, 1 failed, 77 without desktop-file-validate (Debian desktop-file-utils).
set -euo pipefail

entry=$1

if ! command -v desktop-file-validate >/dev/null; then
    echo "SKIPPED: no desktop-file-validate (Debian package desktop-file-utils)"
    exit 77
fi
[[ -f $entry ]] || { echo "FAILED: no $entry" >&2; exit 1; }

status=0
report=$(desktop-file-validate "$entry" 2>&1) || status=$?
echo "$report"
if ((status != 0)) || grep -qE ': (error|warning): ' <<<"$report"; then
    echo "FAILED: desktop-file-validate finds fault with $entry" >&2
    exit 1
fi

# The entry is for the program itself, found on the desktop's PATH; the window matching needs
# the class the program gives its window, and the launch feedback the startup notification that
# the toolkit completes.
for key in 'Exec=carrefour' 'Terminal=false' 'StartupNotify=true' 'StartupWMClass=carrefour'; do
    grep -qx "$key" "$entry" || { echo "FAILED: $entry has no line $key" >&2; exit 1; }
done
grep -q '^Name\[fr\]=\|^GenericName\[fr\]=' "$entry" ||
    { echo "FAILED: $entry has no French names" >&2; exit 1; }
echo "$entry: valid"

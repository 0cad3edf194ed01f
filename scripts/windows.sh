#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Équipe Carrefour
# SPDX-License-Identifier: MIT
#
# Builds the Windows program on this Debian machine and packages it: Qt for Windows first if this
# machine has none yet (scripts/qt-windows.sh, several minutes, once), then the windows preset,
# then build/windows/carrefour-<version>-win64.exe, the installer, and the zip of the same folder.
# Progress goes to standard error; standard output names the two files with their sizes.
# Usage: scripts/windows.sh
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh test
scripts/qt-windows.sh >/dev/null
echo "windows: building the windows preset" >&2
cmake --preset windows >&2
cmake --build --preset windows >&2
echo "windows: packaging" >&2
cpack --preset windows >&2
for package in build/windows/carrefour-*-win64.exe build/windows/carrefour-*-win64.zip; do
    echo "$package: $(du -k "$package" | cut -f1) KiB"
done

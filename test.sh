#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Équipe Carrefour
# SPDX-License-Identifier: MIT
#
# Installs what building, running and testing need and is missing, builds the Windows program
# and packages it, builds the sanitizer build and runs every test, then builds and runs the
# fuzzer where clang is installed.
set -euo pipefail
cd "$(dirname "$0")"

scripts/deps.sh test
# The Windows program for the windows label: Qt for Windows once per machine (minutes, with its
# progress), then the windows preset, its installer and its zip.
scripts/windows.sh
cmake --preset dev
cmake --build --preset dev
# Here the Windows tests fail, rather than skip, without the package.
CARREFOUR_WINDOWS_REQUIRED=1 ctest --preset dev --parallel "$(nproc)"

# The controller's fuzzer, a clang build of its own.
if command -v clang++ >/dev/null 2>&1; then
    cmake --preset fuzz
    cmake --build --preset fuzz
    ctest --preset fuzz
else
    echo "note: the fuzzer is skipped: clang++ is missing (Debian: clang and libclang-rt-dev)."
fi

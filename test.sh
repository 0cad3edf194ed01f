#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Équipe Carrefour
# SPDX-License-Identifier: MIT
#
# Installs what building, running and testing need and is missing, builds the sanitizer
# build and runs every test.
set -euo pipefail
cd "$(dirname "$0")"

scripts/deps.sh test
cmake --preset dev
cmake --build --preset dev
ctest --preset dev --parallel "$(nproc)"

#!/usr/bin/env bash
# Installs what is missing, builds the release build and prints the trace of one
# default cycle.
set -euo pipefail
cd "$(dirname "$0")"

scripts/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release
exec build/release/tools/trace/carrefour-trace 'appliquer 25|6|20|10' 'battement 73'

#!/usr/bin/env bash
# Installs what is missing, builds the release build and prints the trace of one
# default cycle.
set -euo pipefail
cd "$(dirname "$0")"

scripts/deps.sh
cmake --preset release >&2
cmake --build --preset release >&2
exec build/release/tools/trace/carrefour-trace 'appliquer 25|6|20|10' 'battement 73'

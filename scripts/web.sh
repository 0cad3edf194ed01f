#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Équipe Carrefour
# SPDX-License-Identifier: MIT
#
# Builds the window for the web: Qt for WebAssembly first if this machine has none yet
# (scripts/qt-web.sh, minutes, once), then the web preset, and leaves in build/web the files to put
# on any static web server: index.html, carrefour.js, carrefour.wasm and qtloader.js. Progress
# goes to standard error; standard output names each file with its size and its size after gzip
# (with --serve, standard error does, and standard output gets the page's address alone).
# Usage: scripts/web.sh            build the folder
#        scripts/web.sh --serve    then serve it on 127.0.0.1 on a free port, print the page's
#                                  address (one line) and serve until Ctrl+C
# Exit status: 0 done, 1 a step failed, 2 bad usage.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

serve=false
case ${1-} in
"") ;;
--serve) serve=true ;;
*)
    echo "usage: scripts/web.sh [--serve]" >&2
    exit 2
    ;;
esac

# shellcheck source=scripts/emsdk.sh
source scripts/emsdk.sh
scripts/qt-web.sh >/dev/null
emsdk_prepare "$root/build/emsdk"
echo "web: building the web preset" >&2
cmake --preset web >&2
cmake --build --preset web >&2
site=$root/build/web
rm -rf "$site"
cmake --install build/web-cmake --prefix "$site" >&2
for file in "$site"/*; do
    line="$(basename "$file"): $(stat -c %s "$file") bytes, $(gzip -9 -c "$file" | wc -c) after gzip"
    if $serve; then echo "$line" >&2; else echo "$line"; fi
done

if $serve; then
    exec python3 "$root/scripts/serve_web.py" "$site"
fi

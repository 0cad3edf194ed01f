#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Équipe Carrefour
# SPDX-License-Identifier: MIT

# Regenerates docs/screenshot-web.png, the picture of the web page in the README: builds the page
# (scripts/web.sh), serves it on 127.0.0.1, opens it in headless Chromium and saves the window
# (caption bar and client area) a moment after start-up, when the first steps of the cycle are
# drawn, as scripts/screenshot.sh does on Linux.
# Usage: scripts/screenshot-web.sh
set -euo pipefail
cd "$(dirname "$0")/.."

readonly output=docs/screenshot-web.png
scripts/web.sh >/dev/null
mkdir -p "$(dirname "$output")"
/usr/bin/python3 scripts/screenshot_web.py build/web "$output"
echo "$output: $(identify -format '%w x %h' "$output")"

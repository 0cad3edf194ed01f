#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Équipe Carrefour
# SPDX-License-Identifier: MIT

# The real window as a French desktop user and a screen reader meet it: starts a
# private Xvfb large enough for the window at scale 2 and a private session bus,
# where the AT-SPI bus starts on demand, then runs desktop_test.py on them.
# Usage: tests/e2e/desktop_test.sh path/to/carrefour
set -euo pipefail
here=$(dirname "$0")
# shellcheck source=scripts/xvfb.sh
source "$here/../../scripts/xvfb.sh"

# Debian's AT-SPI bindings are built for the system's Python.
readonly python=/usr/bin/python3

fail() {
    echo "desktop_test: FAIL: $*" >&2
    exit 1
}

if [[ $# -ne 1 ]]; then
    echo "Usage: $0 path/to/carrefour" >&2
    exit 2
fi
program=$1
[[ -x $program ]] || fail "no program at $program"
for tool in Xvfb xauth xdotool xwininfo import convert identify dbus-run-session; do
    command -v "$tool" >/dev/null 2>&1 || fail "$tool is missing: scripts/deps.sh installs it"
done
"$python" -c 'import pyatspi' 2>/dev/null ||
    fail "python3-pyatspi is missing: scripts/deps.sh installs it"
[[ -x /usr/libexec/at-spi-bus-launcher ]] ||
    fail "at-spi2-core is missing: scripts/deps.sh installs it"

open_session carrefour-desktop-test

start_xvfb "$work" -screen 0 1600x1000x24 || fail "Xvfb did not start"
XDG_RUNTIME_DIR="$work/runtime" dbus-run-session -- \
    "$python" "$here/desktop_test.py" "$program" "$here/lsan.supp" "$work"

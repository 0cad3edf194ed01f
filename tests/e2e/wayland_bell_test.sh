#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Équipe Carrefour
# SPDX-License-Identifier: MIT

# The beep on Wayland, heard where a user would hear it: starts a headless weston on a private
# runtime folder, routes ALSA's default device to a file through an asoundrc of its own (in a
# private HOME), leaves no sound server to find, and runs the bell test there on a private
# session bus; the test types keys and reads the file.
# Usage: tests/e2e/wayland_bell_test.sh path/to/carrefour_bell_tests
set -euo pipefail
# shellcheck source=scripts/xvfb.sh
source "$(dirname "$0")/../../scripts/xvfb.sh"

readonly limit=30 # seconds allowed for the compositor to start

fail() {
    echo "wayland_bell_test: FAIL: $*" >&2
    exit 1
}

program=${1:?Usage: wayland_bell_test.sh path/to/carrefour_bell_tests}
for tool in weston dbus-run-session; do
    command -v "$tool" >/dev/null 2>&1 || fail "$tool is missing: scripts/deps.sh test installs it"
done

open_session carrefour-bell-test
mkdir -m 700 "$work/runtime" "$work/home"
readonly sound=$work/sound.raw
: >"$sound"
cat >"$work/home/.asoundrc" <<ASOUNDRC
pcm.!default {
    type file
    slave.pcm "null"
    file "$sound"
    format "raw"
}
ASOUNDRC

export XDG_RUNTIME_DIR=$work/runtime HOME=$work/home
# No sound server: the bell reaches ALSA, as on a desktop without PulseAudio or PipeWire.
export PULSE_SERVER=unix:$work/runtime/no-sound-server
unset DISPLAY DBUS_SESSION_BUS_ADDRESS
weston --backend=headless-backend.so --socket=wayland-bell --no-config --idle-time=0 \
    >"$work/weston.log" 2>&1 &
track $!
deadline=$((SECONDS + limit))
until [[ -S $XDG_RUNTIME_DIR/wayland-bell ]]; do
    ((SECONDS < deadline)) || fail "weston did not start within $limit s: $(tail -n 5 "$work/weston.log")"
    sleep 0.1
done

# The compositor has no keyboard (no seat), so the toolkit's Wayland input method, which
# needs one, gives way to the plain one; the test sends its keys to the field itself.
LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$(dirname "$0")/lsan.supp:fast_unwind_on_malloc=0" \
    QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=wayland-bell QT_IM_MODULE=compose \
    CARREFOUR_SOUND_FILE=$sound \
    dbus-run-session -- "$program"

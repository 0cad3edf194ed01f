#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Équipe Carrefour
# SPDX-License-Identifier: MIT

# Functions for the scripts that run the Windows programs under Wine: a Wine prefix of their own
# inside the session folder of scripts/xvfb.sh's open_session, with a home folder there too, so
# that nothing of Wine reaches the user's files, and ended before the folder is removed.
# Sourced, not run, after open_session; the caller defines `fail MESSAGE` (which must not return).
# shellcheck disable=SC2154 # work is open_session's

# need_wine: fails unless Wine and its server are installed.
need_wine() {
    command -v wine >/dev/null 2>&1 || fail "wine is missing: scripts/deps.sh installs it"
    wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
    [[ -x $wineserver ]] || fail "wineserver is missing: scripts/deps.sh installs wine64"
}

# open_prefix: a fresh 64-bit prefix in WORK/prefix, initialised, with Wine's desktop
# integration (menu entries and icons in the home folder) and its offers to download Mono and
# Gecko turned off. Sets and exports WINEPREFIX, HOME, TMPDIR and the XDG folders.
open_prefix() {
    export HOME=$work/home WINEPREFIX=$work/prefix WINEARCH=win64
    # Wine's own temporary folders, which it does not always remove, stay in the session's.
    export TMPDIR=$work/tmp
    export XDG_CONFIG_HOME=$HOME/.config XDG_DATA_HOME=$HOME/.local/share XDG_CACHE_HOME=$HOME/.cache
    export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=;mshtml="
    export WINEDEBUG=-all
    mkdir -p "$HOME" "$TMPDIR"
    trap 'close_prefix; close_session' EXIT
    wine wineboot --init >>"$work/wine.log" 2>&1 || fail "wineboot could not make a prefix"
    "$wineserver" -w
}

# close_prefix: ends the prefix's server and every program still running in it.
# shellcheck disable=SC2317 # run by the trap
close_prefix() {
    [[ -n ${WINEPREFIX:-} && -d $WINEPREFIX ]] && "$wineserver" -k 2>/dev/null
    return 0
}

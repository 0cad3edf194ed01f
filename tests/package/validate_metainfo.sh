#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Équipe Carrefour
# SPDX-License-Identifier: MIT
#
# Validates the AppStream metainfo the build made with appstreamcli (offline, pedantic), and
# checks what a software centre shows from it: an English and a French summary, the screenshot,
# the licence, and the project's version as its release.
# Usage: validate_metainfo.sh METAINFO VERSION
# Exit status: 0 passed, 1 failed, 77 without appstreamcli (Debian package appstream).
set -euo pipefail

metainfo=$1
version=$2

if ! command -v appstreamcli >/dev/null; then
    echo "SKIPPED: no appstreamcli (Debian package appstream)"
    exit 77
fi
[[ -f $metainfo ]] || { echo "FAILED: no $metainfo" >&2; exit 1; }

appstreamcli validate --pedantic --no-net "$metainfo" || {
    echo "FAILED: appstreamcli finds fault with $metainfo" >&2
    exit 1
}

failures=0
expect() {
    local pattern=$1 what=$2
    if ! grep -qE "$pattern" "$metainfo"; then
        echo "FAILED: $metainfo has no $what" >&2
        failures=$((failures + 1))
    fi
}
expect '<summary>[^<]+</summary>' "English summary"
expect '<summary xml:lang="fr">[^<]+</summary>' "French summary"
expect '<screenshot type="default">' "default screenshot"
expect '<project_license>MIT</project_license>' "MIT licence"
expect '<image>https://[^<]+\.png</image>' "screenshot image"
expect "<release version=\"${version//./\\.}\" date=\"[0-9]{4}-[0-9]{2}-[0-9]{2}\"" \
    "release $version"
((failures == 0)) || exit 1
echo "$metainfo: valid, release $version"

#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Équipe Carrefour
# SPDX-License-Identifier: MIT
#
# Builds the Debian package the way it is released, from a release build of the sources made in
# a fresh folder, and unpacks it with dpkg-deb -x for the tests that read it: WORK/package holds
# the one .deb, WORK/root its files. Run once, before the tests that need it.
# Usage: deb_build.sh CMAKE CPACK GENERATOR CXX SOURCE_DIR WORK_DIR
# Exit status: 0 built, 1 failed, 77 when the tools to build or read a package are missing (and
# WORK/SKIPPED says so to the tests that read the package).
set -euo pipefail

cmake=$1
cpack=$2
generator=$3
cxx=$4
source_dir=$5
work=$6

fail() {
    echo "FAILED: $*" >&2
    exit 1
}

# Runs a step quietly, showing its output only when it fails.
step() {
    local log=$work/$1.log
    shift
    "$@" >"$log" 2>&1 || { cat "$log" >&2; fail "$*"; }
}

rm -rf "$work"
mkdir -p "$work"
for tool in "$cpack" dpkg-deb dpkg-shlibdeps; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIPPED: building a Debian package needs $tool (Debian packages cmake, dpkg-dev)" |
            tee "$work/SKIPPED"
        exit 77
    fi
done

step configure "$cmake" -S "$source_dir" -B "$work/build" -G "$generator" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER="$cxx" -DBUILD_TESTING=OFF
step build "$cmake" --build "$work/build" --parallel 2
step cpack "$cpack" -G DEB --config "$work/build/CPackConfig.cmake" -B "$work/package"

packages=("$work"/package/*.deb)
if ((${#packages[@]} != 1)) || [[ ! -f ${packages[0]} ]]; then
    fail "cpack made ${#packages[@]} packages: ${packages[*]}"
fi
step unpack dpkg-deb -x "${packages[0]}" "$work/root"
echo "package: ${packages[0]}"

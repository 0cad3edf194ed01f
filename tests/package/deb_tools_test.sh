#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Équipe Carrefour
# SPDX-License-Identifier: MIT
#
# Runs cpack on the release build deb_build.sh made, once for each tool that working out the
# package's Depends: needs, with a PATH that lacks that tool, and expects cpack to fail, to name
# the tool and its Debian package, and to write no package.
# Usage: deb_tools_test.sh CPACK DEB_WORK_DIR WORK_DIR
# Exit status: 0 passed, 1 failed, 77 when the package could not be built here.
set -euo pipefail

cpack=$1
deb_work=$2
work=$3

# Each tool with the Debian package cpack's message must name.
readonly cases=(
    "dpkg-shlibdeps dpkg-dev"
    "objdump binutils"
    "file file"
)

fail() {
    echo "FAILED: $*" >&2
    exit 1
}

if [[ -f $deb_work/SKIPPED ]]; then
    cat "$deb_work/SKIPPED"
    exit 77
fi
config=$deb_work/build/CPackConfig.cmake
[[ -f $config ]] || fail "no release build at $deb_work/build"

rm -rf "$work"
mkdir -p "$work"
for row in "${cases[@]}"; do
    read -r tool package <<<"$row"
    # Every program on the PATH but the one left out, first found first.
    bin=$work/$tool/bin
    mkdir -p "$bin"
    IFS=: read -r -a folders <<<"$PATH"
    for folder in "${folders[@]}"; do
        for program in "$folder"/*; do
            name=${program##*/}
            [[ $name != "$tool" && -x $program && ! -e $bin/$name ]] || continue
            ln -s "$program" "$bin/$name"
        done
    done
    [[ ! -e $bin/$tool ]] || fail "$tool is still on the test's PATH"

    status=0
    PATH=$bin "$cpack" -G DEB --config "$config" -B "$work/$tool/package" \
        >"$work/$tool/cpack.log" 2>&1 || status=$?
    ((status != 0)) || fail "cpack without $tool succeeded: $(tail -n 3 "$work/$tool/cpack.log")"
    expected="The Debian package cannot be made: $tool is missing"
    # CPack wraps its messages: the log is read as one line.
    message=$(tr -s ' \n' '  ' <"$work/$tool/cpack.log")
    [[ $message == *"$expected"* ]] ||
        fail "cpack without $tool did not say « $expected »: $(tail -n 8 "$work/$tool/cpack.log")"
    [[ $message == *"Install the Debian package $package "* ]] ||
        fail "cpack without $tool did not name the package $package"
    written=$(find "$work/$tool/package" -name '*.deb' 2>/dev/null || true)
    [[ -z $written ]] || fail "cpack without $tool wrote $written"
    echo "without $tool: cpack refused, naming $package, and wrote no package"
done
rm -rf "$work"

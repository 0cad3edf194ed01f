#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Équipe Carrefour
# SPDX-License-Identifier: MIT
#
# Checks an installed tree (a `cmake --install` prefix, or usr/ of an unpacked package): both
# programs, the desktop entry and metainfo where a desktop looks for them, the same as the build
# made them, the hicolor icons at every size a desktop or a software centre shows and equal to the
# committed pictures, the manual pages, the copyright file and the changelog, the names in the
# entry and the metainfo pointing at installed files, and nothing installed elsewhere.
# Usage: check_installed_files.sh PREFIX DESKTOP_ID APP_BUILD_DIR PICTURES_DIR
set -euo pipefail

prefix=$1
id=$2
app_build_dir=$3
pictures_dir=$4

failures=0
fail() {
    echo "FAILED: $*" >&2
    failures=$((failures + 1))
}

programs=(bin/carrefour bin/carrefour-trace)
entry=$prefix/share/applications/$id.desktop
metainfo=$prefix/share/metainfo/$id.metainfo.xml
# Each size is drawn for itself; a software centre wants one of 64 pixels at least.
icon_sizes=(16 32 48 64 128 256)
icon() {
    echo "share/icons/hicolor/$1x$1/apps/$id.png"
}
# The rest of what the package holds, besides the programs, the entry, the metainfo and the icons.
other_files=(
    share/man/man1/carrefour.1.gz share/man/man1/carrefour-trace.1.gz
    share/man/fr/man1/carrefour.1.gz share/man/fr/man1/carrefour-trace.1.gz
    share/doc/carrefour/copyright share/doc/carrefour/changelog.Debian.gz
    share/lintian/overrides/carrefour
)

for program in "${programs[@]}"; do
    [[ -f $prefix/$program && -x $prefix/$program ]] || fail "no program $prefix/$program"
done
for file in "${other_files[@]}"; do
    [[ -f $prefix/$file ]] || fail "not installed: $prefix/$file"
done
for file in "$entry" "$metainfo"; do
    if [[ ! -f $file ]]; then
        fail "not installed: $file"
    elif ! cmp -s "$file" "$app_build_dir/$(basename "$file")"; then
        fail "$file differs from the one the build made"
    fi
done

# Width and height are the big-endian numbers after the signature and the IHDR chunk header.
png_size() {
    local bytes
    bytes=$(od -An -tu1 -N24 "$1" | tr -s ' \n' ' ')
    read -r -a b <<<"$bytes"
    [[ "${b[*]:0:8}" == "137 80 78 71 13 10 26 10" ]] || { echo "not a PNG file"; return; }
    echo "$(((b[16] << 24) | (b[17] << 16) | (b[18] << 8) | b[19])) x" \
        "$(((b[20] << 24) | (b[21] << 16) | (b[22] << 8) | b[23]))"
}
for size in "${icon_sizes[@]}"; do
    icon=$prefix/$(icon "$size")
    if [[ ! -f $icon ]]; then
        fail "not installed: $icon"
        continue
    fi
    actual=$(png_size "$icon")
    [[ $actual == "$size x $size" ]] || fail "$icon is $actual, not $size x $size"
    cmp -s "$icon" "$pictures_dir/carrefour-$size.png" ||
        fail "$icon is not $pictures_dir/carrefour-$size.png"
done

if [[ -f $entry ]]; then
    exec_line=$(sed -n 's/^Exec=//p' "$entry")
    [[ -x $prefix/bin/${exec_line%% *} ]] || fail "Exec=$exec_line names no installed program"
    [[ $(sed -n 's/^Icon=//p' "$entry") == "$id" ]] || fail "the entry's Icon is not $id"
fi
if [[ -f $metainfo ]]; then
    grep -q "<id>$id</id>" "$metainfo" || fail "the metainfo's id is not $id"
    grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
        fail "the metainfo does not launch $id.desktop"
    binaries=$(sed -n 's|^ *<binary>\(.*\)</binary>$|bin/\1|p' "$metainfo" | sort)
    [[ $binaries == "$(printf '%s\n' "${programs[@]}" | sort)" ]] ||
        fail "the metainfo provides ${binaries//$'\n'/ }, not ${programs[*]}"
    grep -q "<icon type=\"stock\">$id</icon>" "$metainfo" ||
        fail "the metainfo does not name the theme icon $id"
fi

# Files elsewhere would be outside the places a desktop and the package's users look in.
expected=$(
    printf '%s\n' "${programs[@]}" "${other_files[@]}" \
        "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml"
    for size in "${icon_sizes[@]}"; do icon "$size"; done
)
while IFS= read -r file; do
    grep -qxF "${file#"$prefix"/}" <<<"$expected" || fail "unexpected file installed: $file"
done < <(find "$prefix" -type f -o -type l)

# The programs run where they are installed with the system's libraries: a search path of
# their own would point into the build tree or into the package.
for program in "${programs[@]}"; do
    if command -v readelf >/dev/null && [[ -f $prefix/$program ]]; then
        search_path=$(readelf -d "$prefix/$program" | grep -E '\((RPATH|RUNPATH)\)' || true)
        [[ -z $search_path ]] || fail "$prefix/$program carries a library search path: $search_path"
    fi
done

# The validators read the installed copies, as a desktop or a software centre would.
if command -v desktop-file-validate >/dev/null && [[ -f $entry ]]; then
    report=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate: $report"
fi
if command -v appstreamcli >/dev/null && [[ -f $metainfo ]]; then
    report=$(appstreamcli validate --pedantic --no-net "$metainfo" 2>&1) ||
        fail "appstreamcli: $report"
fi

if ((failures > 0)); then
    exit 1
fi
echo "$prefix: programs, desktop entry, metainfo, icons of ${icon_sizes[*]} pixels," \
    "manual pages, copyright and changelog as expected"

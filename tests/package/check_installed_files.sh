#!/usr/bin/env bash
# Checks an installed tree (a `cmake --install` prefix, or usr/ of an unpacked package): the
# program, its desktop entry and metainfo where a desktop looks for them, the same as the build
# made them, the hicolor icons at every size and equal to the committed pictures, the names in
# the entry and the metainfo pointing at installed files, and nothing installed elsewhere.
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

program=$prefix/bin/carrefour
entry=$prefix/share/applications/$id.desktop
metainfo=$prefix/share/metainfo/$id.metainfo.xml

[[ -f $program && -x $program ]] || fail "no program $program"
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
# Each size is drawn for itself; a software centre wants one of 64 pixels at least.
icon_sizes=(16 32 48 64 128 256)
for size in "${icon_sizes[@]}"; do
    icon=$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png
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
    grep -q "<binary>carrefour</binary>" "$metainfo" || fail "the metainfo names another binary"
    grep -q "<icon type=\"stock\">$id</icon>" "$metainfo" ||
        fail "the metainfo does not name the theme icon $id"
fi

# Files elsewhere would be outside the places a desktop looks in.
while IFS= read -r file; do
    case ${file#"$prefix"/} in
    bin/carrefour | share/applications/* | share/metainfo/* | share/icons/hicolor/*) ;;
    share/doc/*) ;;
    *) fail "unexpected file installed: $file" ;;
    esac
done < <(find "$prefix" -type f -o -type l)

# The program runs where it is installed with the system's libraries: a search path of its own
# would point into the build tree or into the package.
if command -v readelf >/dev/null && [[ -f $program ]]; then
    search_path=$(readelf -d "$program" | grep -E '\((RPATH|RUNPATH)\)' || true)
    [[ -z $search_path ]] || fail "$program carries a library search path: $search_path"
fi

# The validators read the installed copies, as a desktop or a software centre would.
if command -v desktop-file-validate >/dev/null && [[ -f $entry ]]; then
    report=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate: $report"
fi
if command -v appstreamcli >/dev/null && [[ -f $metainfo ]]; then
    report=$(appstreamcli validate --no-net "$metainfo" 2>&1) || fail "appstreamcli: $report"
fi

if ((failures > 0)); then
    exit 1
fi
echo "$prefix: program, desktop entry, metainfo and icons of ${icon_sizes[*]} pixels as expected"

#!/usr/bin/env bash
# Builds the Debian package the way it is released, from a release build of the sources made in
# a fresh folder, then checks it without installing it: its control fields (the dependencies
# computed from the libraries the program links), its contents once unpacked with dpkg-deb -x,
# and that the unpacked program starts.
# Usage: deb_test.sh CMAKE CPACK GENERATOR CXX SOURCE_DIR WORK_DIR DESKTOP_ID PROJECT_VERSION
#                    CAPTION
# Exit status: 0 passed, 1 failed, 77 when the tools to build or read a package are missing, or
# when the window checks cannot run here (the rest passed).
set -euo pipefail

cmake=$1
cpack=$2
generator=$3
cxx=$4
source_dir=$5
work=$6
id=$7
project_version=$8
caption=$9
here=$(dirname "$0")

for tool in "$cpack" dpkg-deb dpkg-shlibdeps dpkg; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIPPED: building a Debian package needs $tool (Debian packages cmake, dpkg-dev)"
        exit 77
    fi
done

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
step configure "$cmake" -S "$source_dir" -B "$work/build" -G "$generator" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER="$cxx" -DBUILD_TESTING=OFF
step build "$cmake" --build "$work/build" --parallel 2
step cpack "$cpack" -G DEB --config "$work/build/CPackConfig.cmake" -B "$work/package"

packages=("$work"/package/*.deb)
if ((${#packages[@]} != 1)) || [[ ! -f ${packages[0]} ]]; then
    fail "cpack made ${#packages[@]} packages: ${packages[*]}"
fi
deb=${packages[0]}
echo "package: $(basename "$deb")"

field() {
    dpkg-deb --field "$deb" "$1"
}
[[ $(field Package) == carrefour ]] || fail "Package: $(field Package)"
[[ $(field Version) == "$project_version" ]] ||
    fail "Version: $(field Version), expected $project_version"
[[ $(field Architecture) == "$(dpkg --print-architecture)" ]] ||
    fail "Architecture: $(field Architecture)"
depends=$(field Depends)
[[ -n $depends ]] || fail "no Depends: the runtime dependencies were not computed"
echo "Depends: $depends"
# The package names alone, one a line: "libc6 (>= 2.34), a | b" gives libc6, a and b.
depended_on=$(tr ',|' '\n' <<<"$depends" | awk '{ print $1 }')

# Every library the program asks for comes from a package the Depends field names.
step unpack dpkg-deb -x "$deb" "$work/root"
program=$work/root/usr/bin/carrefour
while read -r library; do
    path=$(ldd "$program" | awk -v lib="$library" '$1 == lib { print $3 }')
    [[ -n $path ]] || fail "$library, which the program needs, is not found"
    # With merged /usr the package database may know the library by either of its paths.
    owner=
    for candidate in "$path" "$(readlink -f "$path")"; do
        owner=$(dpkg -S "$candidate" 2>/dev/null | head -n 1 | cut -d: -f1) || owner=
        [[ -z $owner ]] || break
    done
    [[ -n $owner ]] || fail "no package owns $path"
    grep -qxF "$owner" <<<"$depended_on" ||
        fail "$library comes from $owner, which Depends does not name"
done < <(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')

# Everything is under /usr, where the package manager and the desktop expect it.
outside=$(dpkg-deb --contents "$deb" | awk '{ print $6 }' | grep -v -e '^\./$' -e '^\./usr/' || true)
[[ -z $outside ]] || fail "files outside /usr: $outside"

"$here/check_installed_files.sh" "$work/root/usr" "$id" "$work/build/app" \
    "$source_dir/ui/pictures"
"$here/check_program.sh" "$program" "$work/root/usr/share/applications/$id.desktop" \
    "$caption"

#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Équipe Carrefour
# SPDX-License-Identifier: MIT
#
# Checks the Debian package deb_build.sh made, without installing it: its control fields (the
# version its changelog names, the dependencies computed from the libraries the programs link),
# its contents once unpacked, and that the unpacked programs run.
# Usage: deb_test.sh WORK_DIR DESKTOP_ID PROJECT_VERSION CAPTION SOURCE_DIR
# Exit status: 0 passed, 1 failed, 77 when the package could not be built here, or when the
# window checks cannot run here (the rest passed).
set -euo pipefail

work=$1
id=$2
project_version=$3
caption=$4
source_dir=$5
here=$(dirname "$0")

fail() {
    echo "FAILED: $*" >&2
    exit 1
}

if [[ -f $work/SKIPPED ]]; then
    cat "$work/SKIPPED"
    exit 77
fi
packages=("$work"/package/*.deb)
deb=${packages[0]}
[[ -f $deb && -d $work/root ]] || fail "no package in $work: deb_build.sh did not run"
echo "package: $(basename "$deb")"

field() {
    dpkg-deb --field "$deb" "$1"
}
[[ $(field Package) == carrefour ]] || fail "Package: $(field Package)"
# The upstream version is the project's; the Debian revision after it is the changelog's.
version=$(field Version)
[[ $version == "$project_version"-* ]] ||
    fail "Version: $version, expected $project_version-<revision>"
changelog=$work/root/usr/share/doc/carrefour/changelog.Debian.gz
if command -v dpkg-parsechangelog >/dev/null; then
    logged=$(zcat "$changelog" | dpkg-parsechangelog -l - --show-field Version)
else
    logged=$(zcat "$changelog" | sed -n '1s/^carrefour (\([^)]*\)).*/\1/p')
fi
[[ $logged == "$version" ]] || fail "Version: $version, but the changelog's latest is $logged"
[[ $(field Architecture) == "$(dpkg --print-architecture)" ]] ||
    fail "Architecture: $(field Architecture)"
depends=$(field Depends)
[[ -n $depends ]] || fail "no Depends: the runtime dependencies were not computed"
echo "Depends: $depends"
# The package names alone, one a line: "libc6 (>= 2.34), a | b" gives libc6, a and b.
depended_on=$(tr ',|' '\n' <<<"$depends" | awk '{ print $1 }')

# The toolkit's French texts come from its catalogue.
grep -qxF qt6-translations-l10n <<<"$depended_on" || fail "Depends does not name qt6-translations-l10n"

# Every library the programs ask for comes from a package the Depends field names.
for program in "$work/root/usr/bin/carrefour" "$work/root/usr/bin/carrefour-trace"; do
    while read -r library; do
        path=$(ldd "$program" | awk -v lib="$library" '$1 == lib { print $3 }')
        [[ -n $path ]] || fail "$library, which $program needs, is not found"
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
done

# Everything is under /usr, where the package manager and the desktop expect it.
outside=$(dpkg-deb --contents "$deb" | awk '{ print $6 }' | grep -v -e '^\./$' -e '^\./usr/' || true)
[[ -z $outside ]] || fail "files outside /usr: $outside"

exec "$here/check_installation.sh" "$work/root/usr" "$id" "$work/build/app" \
    "$source_dir/ui/pictures" "$caption" "$project_version"

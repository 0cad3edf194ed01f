#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Équipe Carrefour
# SPDX-License-Identifier: MIT
#
# Builds, once per machine, the Qt that the Windows program links against: Debian's own qt6-base
# source package, of the same version as the build machine's moc, rcc and uic, cross-built with
# MinGW-w64 into the cache that cmake/QtWindows.cmake names. Only Core, Gui, Widgets and the
# Windows platform plugin are built.
#
# The source comes through apt's own source mechanism, from the Debian archive this machine's apt
# is configured with: a private copy of its source lists with `deb` turned into `deb-src`, and
# private package lists, so that nothing of the system's apt state changes, and apt checks the
# source against the archive's signed index.
#
# A finished cache holds a stamp written last; a call that finds the stamp, with the same build
# options and the key files beside it, does nothing. Anything else in the cache's place is
# removed and built anew. Progress goes to standard error, a line per stage and the build's
# percentage; the tools' own output goes to a log, named when something fails. Standard output
# gets one line: the cache's folder.
#
# CARREFOUR_QT_JOBS sets the build's parallel jobs (default: all cores).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
read -r version prefix < <(cmake -P "$root/cmake/QtWindows.cmake")
jobs=${CARREFOUR_QT_JOBS:-$(nproc)}
toolchain=$root/cmake/mingw-w64-x86_64.cmake

# The build options; they are also the stamp's contents, so that changing them rebuilds the cache.
configure_options=(
    -release -shared -prefix "$prefix"
    -xplatform win32-g++ -qt-host-path /usr
    -nomake examples -nomake tests
    # what the program does not use
    -no-opengl -no-feature-vulkan -no-dbus -no-feature-network -no-feature-sql
    -no-feature-printsupport -no-feature-xml -no-feature-concurrent -no-feature-testlib
    # Debian's source drops the tablet library
    -no-feature-tabletevent
    # no MinGW build of these exists in Debian: the copies inside Qt's source
    -qt-zlib -qt-libpng -qt-libjpeg -qt-pcre -qt-harfbuzz -qt-doubleconversion
)
cmake_options=(-G Ninja -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake)
# The stamp names the toolchain file by its contents, not its place, so that every checkout of
# the same sources finds the cache complete.
stamp_text="qt6-base $version mingw64: ${configure_options[*]} -- ${cmake_options[*]}"
stamp_text+=" toolchain $(sha256sum <"$toolchain" | cut -d' ' -f1)"
stamp=$prefix/carrefour-qt.stamp
key_files=(
    bin/Qt6Core.dll bin/Qt6Gui.dll bin/Qt6Widgets.dll
    plugins/platforms/qwindows.dll plugins/styles/qwindowsvistastyle.dll
    plugins/imageformats/qico.dll plugins/imageformats/qjpeg.dll
    lib/cmake/Qt6/Qt6Config.cmake lib/cmake/Qt6Widgets/Qt6WidgetsConfig.cmake
    share/carrefour/qt6-base.source share/carrefour/qt6-base.copyright
)

cache_is_complete() {
    local file
    [[ -f $stamp && $(<"$stamp") == "$stamp_text" ]] || return 1
    for file in "${key_files[@]}"; do
        [[ -s $prefix/$file ]] || return 1
    done
}

if cache_is_complete; then
    echo "Qt $version for Windows: ready in $prefix" >&2
    echo "$prefix"
    exit 0
fi

work=$prefix.build
log=$prefix.log
stage() {
    echo "Qt $version for Windows: $*" >&2
}
fail() {
    echo "Qt $version for Windows: $1 failed; its log is $log" >&2
    exit 1
}

mkdir -p "$(dirname "$prefix")"
if [[ -e $prefix ]]; then
    stage "removing the cache in $prefix: incomplete, or built otherwise"
fi
rm -rf "$prefix" "$work"
mkdir -p "$work/apt/lists/partial" "$work/apt/cache/archives/partial" "$work/apt/sources.list.d"
: >"$log"
start=$SECONDS

# The system's source lists, each `deb` entry turned into a `deb-src` one.
stage "fetching Debian's qt6-base source (log: $log)"
for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [[ -f $file ]] || continue
    sed -nE 's/^[[:space:]]*deb([[:space:]])/deb-src\1/p' "$file" >>"$work/apt/sources.list"
done
for file in /etc/apt/sources.list.d/*.sources; do
    [[ -f $file ]] || continue
    sed -E 's/^(Types:.*[[:space:]])deb([[:space:]]|$)/\1deb-src\2/' \
        "$file" >"$work/apt/sources.list.d/$(basename "$file")"
done
apt_options=(
    -o "Dir::Etc::SourceList=$work/apt/sources.list"
    -o "Dir::Etc::SourceParts=$work/apt/sources.list.d"
    -o "Dir::State::Lists=$work/apt/lists"
    -o "Dir::Cache=$work/apt/cache"
    -o Debug::NoLocking=1
)
if [[ $(id -u) -eq 0 ]]; then
    # The private folders are root's; apt's download user could not write into them.
    apt_options+=(-o APT::Sandbox::User=root)
fi
# A third-party entry without sources must not stop the fetch; apt-get source fails below if
# Debian's own index did not come.
apt-get "${apt_options[@]}" update >>"$log" 2>&1 || echo "(apt-get update reported errors)" >>"$log"
(cd "$work" && apt-get "${apt_options[@]}" source --download-only "qt6-base" >>"$log" 2>&1) ||
    fail "fetching the source"
dsc=$(find "$work" -maxdepth 1 -name 'qt6-base_*.dsc' | head -n 1)
[[ -n $dsc ]] || fail "fetching the source"
dsc_version=$(sed -n 's/^Version: //p' "$dsc")
if [[ $dsc_version != "$version"+* && $dsc_version != "$version"-* ]]; then
    echo "Debian's archive offers qt6-base $dsc_version, not $version like this machine's moc" >>"$log"
    fail "fetching the source"
fi

stage "unpacking qt6-base $dsc_version"
(cd "$work" && dpkg-source -x "$(basename "$dsc")" source >>"$log" 2>&1) || fail "unpacking"
# Only the build needs the archives: the unpacked tree is what the configure step reads.
rm -f "$work"/qt6-base_*

stage "configuring"
mkdir -p "$work/build"
(cd "$work/build" && "$work/source/configure" "${configure_options[@]}" -- "${cmake_options[@]}" \
    "-DCMAKE_TOOLCHAIN_FILE=$toolchain" >>"$log" 2>&1) || fail "configuring"

stage "building with $jobs jobs"
# Ninja's status line carries the step count; only a change of the percentage is shown.
NINJA_STATUS='[%f/%t] ' cmake --build "$work/build" --parallel "$jobs" 2>&1 |
    tee -a "$log" |
    awk '
        match($0, /^\[[0-9]+\/[0-9]+\] /) {
            split(substr($0, 2, RLENGTH - 3), step, "/")
            percent = int(100 * step[1] / step[2])
            if (percent != shown && percent % 5 == 0) {
                printf "  %d %%\n", percent
                fflush()
                shown = percent
            }
        }' >&2 || fail "building"

stage "installing into $prefix"
cmake --install "$work/build" --strip >>"$log" 2>&1 || fail "installing"
# What the shipped DLLs are under and where they come from, for the Windows folder's licences:
# Qt's licence texts, Debian's copyright file of the source (which also covers the libraries
# bundled in it) and the exact source package.
mkdir -p "$prefix/share/carrefour"
cp -r "$work/source/LICENSES" "$prefix/share/carrefour/qt6-base.LICENSES"
cp "$work/source/debian/copyright" "$prefix/share/carrefour/qt6-base.copyright"
echo "qt6-base $dsc_version" >"$prefix/share/carrefour/qt6-base.source"
for file in "${key_files[@]}"; do
    [[ -s $prefix/$file ]] || {
        echo "missing after the install: $file" >>"$log"
        fail "installing"
    }
done
echo "$stamp_text" >"$stamp"
rm -rf "$work"
stage "ready in $prefix after $(((SECONDS - start) / 60)) min $(((SECONDS - start) % 60)) s"
echo "$prefix"

#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Équipe Carrefour
# SPDX-License-Identifier: MIT
#
# What scripts/qt-windows.sh and scripts/qt-web.sh share: building, once per machine, a Qt for
# another platform from Debian's own qt6-base source package, of the same version as the build
# machine's moc, rcc and uic, into a cache outside the source tree. Sourced, not run.
#
# The caller sets, then calls qt_cache_main:
#   platform           the platform's name in the progress lines ("Windows")
#   version, prefix    the Qt version and the cache's folder
#   jobs               the build's parallel jobs
#   configure_options  Qt's configure options
#   cmake_options      the options configure passes on to CMake
#   toolchain          the CMake toolchain file configure is given besides
#   stamp_text         the text of a finished cache's stamp: its options, so that a change rebuilds
#   key_files          files under the prefix that a finished cache holds, none empty
# and may define qt_cache_prepare, run in the build folder's parent ($work) before configuring,
# for what the platform's tools need there.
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
# shellcheck disable=SC2154 # the caller sets the variables named above

qt_cache_is_complete() {
    local file
    [[ -f $stamp && $(<"$stamp") == "$stamp_text" ]] || return 1
    for file in "${key_files[@]}"; do
        [[ -s $prefix/$file ]] || return 1
    done
}

qt_cache_stage() {
    echo "Qt $version for $platform: $*" >&2
}

qt_cache_fail() {
    echo "Qt $version for $platform: $1 failed; its log is $log" >&2
    exit 1
}

# The system's source lists, each `deb` entry turned into a `deb-src` one, then the source
# package itself, unpacked into $work/source.
qt_cache_fetch() {
    local file dsc dsc_version
    qt_cache_stage "fetching Debian's qt6-base source (log: $log)"
    mkdir -p "$work/apt/lists/partial" "$work/apt/cache/archives/partial" "$work/apt/sources.list.d"
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [[ -f $file ]] || continue
        sed -nE 's/^[[:space:]]*deb([[:space:]])/deb-src\1/p' "$file" >>"$work/apt/sources.list"
    done
    for file in /etc/apt/sources.list.d/*.sources; do
        [[ -f $file ]] || continue
        sed -E 's/^(Types:.*[[:space:]])deb([[:space:]]|$)/\1deb-src\2/' \
            "$file" >"$work/apt/sources.list.d/$(basename "$file")"
    done
    local apt_options=(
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
    apt-get "${apt_options[@]}" update >>"$log" 2>&1 ||
        echo "(apt-get update reported errors)" >>"$log"
    (cd "$work" && apt-get "${apt_options[@]}" source --download-only "qt6-base" >>"$log" 2>&1) ||
        qt_cache_fail "fetching the source"
    dsc=$(find "$work" -maxdepth 1 -name 'qt6-base_*.dsc' | head -n 1)
    [[ -n $dsc ]] || qt_cache_fail "fetching the source"
    dsc_version=$(sed -n 's/^Version: //p' "$dsc")
    if [[ $dsc_version != "$version"+* && $dsc_version != "$version"-* ]]; then
        echo "Debian's archive offers qt6-base $dsc_version, not $version like this machine's moc" \
            >>"$log"
        qt_cache_fail "fetching the source"
    fi

    qt_cache_stage "unpacking qt6-base $dsc_version"
    (cd "$work" && dpkg-source -x "$(basename "$dsc")" source >>"$log" 2>&1) ||
        qt_cache_fail "unpacking"
    # Only the build needs the archives: the unpacked tree is what the configure step reads.
    rm -f "$work"/qt6-base_*
    source_version=$dsc_version
}

qt_cache_build() {
    qt_cache_stage "configuring"
    mkdir -p "$work/build"
    (cd "$work/build" && "$work/source/configure" "${configure_options[@]}" -- \
        "${cmake_options[@]}" "-DCMAKE_TOOLCHAIN_FILE=$toolchain" >>"$log" 2>&1) ||
        qt_cache_fail "configuring"

    qt_cache_stage "building with $jobs jobs"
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
            }' >&2 || qt_cache_fail "building"
}

qt_cache_install() {
    local file
    qt_cache_stage "installing into $prefix"
    cmake --install "$work/build" --strip >>"$log" 2>&1 || qt_cache_fail "installing"
    # What the shipped program is under and where it comes from, for its licences: Qt's licence
    # texts, Debian's copyright file of the source (which also covers the libraries bundled in
    # it) and the exact source package.
    mkdir -p "$prefix/share/carrefour"
    cp -r "$work/source/LICENSES" "$prefix/share/carrefour/qt6-base.LICENSES"
    cp "$work/source/debian/copyright" "$prefix/share/carrefour/qt6-base.copyright"
    echo "qt6-base $source_version" >"$prefix/share/carrefour/qt6-base.source"
    for file in "${key_files[@]}"; do
        [[ -s $prefix/$file ]] || {
            echo "missing after the install: $file" >>"$log"
            qt_cache_fail "installing"
        }
    done
}

qt_cache_main() {
    stamp=$prefix/carrefour-qt.stamp
    if qt_cache_is_complete; then
        qt_cache_stage "ready in $prefix"
        echo "$prefix"
        exit 0
    fi

    work=$prefix.build
    log=$prefix.log
    mkdir -p "$(dirname "$prefix")"
    if [[ -e $prefix ]]; then
        qt_cache_stage "removing the cache in $prefix: incomplete, or built otherwise"
    fi
    rm -rf "$prefix" "$work"
    mkdir -p "$work"
    : >"$log"
    local start=$SECONDS

    qt_cache_fetch
    if declare -F qt_cache_prepare >/dev/null; then
        qt_cache_prepare || qt_cache_fail "preparing the tools"
    fi
    qt_cache_build
    qt_cache_install
    echo "$stamp_text" >"$stamp"
    rm -rf "$work"
    qt_cache_stage "ready in $prefix after $(((SECONDS - start) / 60)) min $(((SECONDS - start) % 60)) s"
    echo "$prefix"
}

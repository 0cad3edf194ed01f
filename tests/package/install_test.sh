#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Équipe Carrefour
# SPDX-License-Identifier: MIT
#
# Installs the build with `cmake --install` into a fresh temporary prefix and checks the installed
# tree and that the installed programs run.
# Usage: install_test.sh CMAKE BUILD_DIR WORK_DIR DESKTOP_ID PICTURES_DIR CAPTION VERSION
# Exit status: 0 passed, 1 failed, 77 when the window checks cannot run here (the rest passed).
set -euo pipefail

cmake=$1
build_dir=$2
work=$3
id=$4
pictures_dir=$5
caption=$6
version=$7
here=$(dirname "$0")

rm -rf "$work"
mkdir -p "$work"
"$cmake" --install "$build_dir" --prefix "$work/prefix" >"$work/install.log" ||
    { cat "$work/install.log" >&2; echo "FAILED: cmake --install" >&2; exit 1; }

exec "$here/check_installation.sh" "$work/prefix" "$id" "$build_dir/app" "$pictures_dir" \
    "$caption" "$version"

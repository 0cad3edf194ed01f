#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Équipe Carrefour
# SPDX-License-Identifier: MIT

# The project's static checks, one per call:
#   lint.sh format SOURCE_DIR        clang-format --dry-run -Werror over the C++ sources
#   lint.sh shell SOURCE_DIR         shellcheck over the shell scripts
#   lint.sh tidy SOURCE_DIR BUILD_DIR  clang-tidy, with the committed .clang-tidy, over the
#                                    compiled sources of core/, tools/, ui/, app/ and bench/,
#                                    as BUILD_DIR/compile_commands.json compiles them
# The files are the ones git tracks (a new file counts once it is added). Ends with status
# 77, which the tests report as skipped, when the tool is missing; with 1 when it finds
# anything, which it prints.
set -euo pipefail

usage() {
    echo "Usage: $0 format|shell SOURCE_DIR | tidy SOURCE_DIR BUILD_DIR" >&2
    exit 2
}

need() {
    command -v "$1" >/dev/null 2>&1 || {
        echo "lint: $1 is missing (scripts/deps.sh installs it): skipped"
        exit 77
    }
}

(($# >= 2)) || usage
check=$1 source_dir=$2
cd "$source_dir"
need git
jobs=${LINT_JOBS:-4}

case $check in
format)
    need clang-format
    # The configured templates (*.h.in) hold placeholders, not C++.
    git ls-files -z -- '*.cpp' '*.h' | xargs -0 -r clang-format --dry-run -Werror
    ;;
shell)
    need shellcheck
    # Every tracked script: by its extension, or by a shell on its first line.
    mapfile -d '' scripts < <(git ls-files -z -- '*.sh')
    while IFS= read -r -d '' file; do
        [[ -f $file && $file != *.sh ]] || continue
        IFS= read -r first <"$file" || true
        [[ $first =~ ^#!.*(ba)?sh$ ]] && scripts+=("$file")
    done < <(git ls-files -z)
    ((${#scripts[@]} > 0)) || {
        echo "lint: no shell script found"
        exit 1
    }
    shellcheck -x "${scripts[@]}"
    ;;
tidy)
    (($# == 3)) || usage
    need clang-tidy
    need python3
    build_dir=$(cd "$3" && pwd)
    [[ -s $build_dir/compile_commands.json ]] || {
        echo "lint: no $build_dir/compile_commands.json"
        exit 1
    }
    # The tracked sources of those folders that the build compiles.
    mapfile -d '' sources < <(
        python3 - "$build_dir/compile_commands.json" "$PWD" <<'PY'
import json, os, subprocess, sys
commands, root = sys.argv[1], sys.argv[2]
tracked = set(subprocess.run(["git", "ls-files", "-z", "core", "tools", "ui", "app", "bench"],
                             check=True, capture_output=True, text=True).stdout.split("\0"))
compiled = {os.path.relpath(os.path.join(e["directory"], e["file"]), root)
            for e in json.load(open(commands))}
sys.stdout.write("".join(f + "\0" for f in sorted(tracked & compiled)))
PY
    )
    ((${#sources[@]} > 0)) || {
        echo "lint: the build compiles none of the sources clang-tidy checks"
        exit 1
    }
    echo "lint: clang-tidy over ${#sources[@]} files"
    # xargs ends with 123 when any batch failed; clang-tidy's counts of warnings in
    # headers it was told to ignore are noise. The commands are g++'s: clang does not
    # know all of its warning options.
    status=0
    output=$(printf '%s\0' "${sources[@]}" |
        xargs -0 -r -n 4 -P "$jobs" clang-tidy -p "$build_dir" --quiet \
            --extra-arg=-Wno-unknown-warning-option 2>&1) || status=$?
    grep -v -E '^[0-9]+ warnings? (and [0-9]+ errors? )?generated\.$' <<<"$output" || true
    ((status == 0)) || exit 1
    ;;
*) usage ;;
esac

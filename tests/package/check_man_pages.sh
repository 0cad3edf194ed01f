#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Équipe Carrefour
# SPDX-License-Identifier: MIT
#
# Checks the installed manual pages: each of the two programs has one in English (man1) and one
# in French (fr/man1), compressed, that `man -l` renders without a warning and that names its
# program; and the options each carrefour-trace page describes in its OPTIONS section are the
# options `carrefour-trace --help` lists, each taking an argument in both or in neither, so that
# neither can change without the other.
# Usage: check_man_pages.sh MAN_DIR TRACE_PROGRAM
# Exit status: 0 passed, 1 failed, 77 without man (Debian package man-db).
set -euo pipefail

man_dir=$1
trace=$2

if ! command -v man >/dev/null; then
    echo "SKIPPED: no man (Debian package man-db)"
    exit 77
fi

failures=0
fail() {
    echo "FAILED: $*" >&2
    failures=$((failures + 1))
}

# The options of a list of option texts, one a line ("-h, --help", "--svg FICHIER"): one line per
# option, its name then "argument" or "none", sorted.
options_of() {
    awk '{
        n = split($0, parts, /, */)
        for (i = 1; i <= n; i++) {
            split(parts[i], words, / +/)
            if (words[1] ~ /^-/) print words[1], (words[2] == "" ? "none" : "argument")
        }
    }' | sort
}

# The help lists an option a line, indented, its text up to the first run of two spaces.
help_options() {
    sed -n 's/^ \{1,\}\(-[^ ].*\)$/\1/p' | sed 's/  .*$//' | options_of
}

# A page's OPTIONS section gives an option per .TP entry, on the line after it: the font macro
# and the escapes taken away, "\-\-svg" " FILE"" is "--svg FILE".
page_options() {
    awk '
        /^\.SH / { in_options = ($0 ~ /^\.SH "?OPTIONS"?$/); next }
        in_options && /^\.TP/ { tag = 1; next }
        in_options && tag { print; tag = 0 }
    ' | sed -e 's/^\.[A-Z]* *//' -e 's/\\-/-/g' -e 's/\\f[BIRP]//g' -e 's/"//g' \
        -e 's/  */ /g' -e 's/^ //' | options_of
}

export LC_ALL=C.UTF-8 MANWIDTH=80
warnings_file=$(mktemp)
trap 'rm -f "$warnings_file"' EXIT
help=$("$trace" --help) || { fail "$trace --help ended with status $?"; help=; }
expected_options=$(help_options <<<"$help")
[[ -n $expected_options ]] || fail "$trace --help lists no option"

for language in "" fr/; do
    for program in carrefour carrefour-trace; do
        page=$man_dir/${language}man1/$program.1.gz
        if [[ ! -f $page ]]; then
            fail "no manual page $page"
            continue
        fi
        gzip -t "$page" || fail "$page is not a whole gzip file"

        # man reports groff's warnings (a bad macro, a line that does not fit) on standard error.
        status=0
        rendered=$(man --warnings -E UTF-8 -l "$page" 2>"$warnings_file") || status=$?
        warnings=$(<"$warnings_file")
        ((status == 0)) || fail "man -l $page ended with status $status"
        [[ -z $warnings ]] || fail "man -l $page warns: $warnings"
        name_section=${language:+NOM}
        name_section=${name_section:-NAME}
        name_line=$(awk -v section="$name_section" \
            'found { print; exit } $0 == section { found = 1 }' <<<"$rendered")
        [[ $name_line =~ ^\ +$program\ -\  ]] ||
            fail "$page: the $name_section section says '$name_line', not '$program - …'"

        if [[ $program == carrefour-trace ]]; then
            described=$(zcat "$page" | page_options)
            if [[ $described != "$expected_options" ]]; then
                difference=$(diff <(echo "$expected_options") <(echo "$described") |
                    sed -n 's/^</  only in --help:/p; s/^>/  only in the page:/p' || true)
                fail "$page describes other options than --help lists:"$'\n'"$difference"
            fi
        fi
    done
done

((failures == 0)) || exit 1
echo "$man_dir: four pages render; the trace tool's pages describe its options:" \
    "$(cut -d' ' -f1 <<<"$expected_options" | tr '\n' ' ')"

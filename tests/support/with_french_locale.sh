#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Équipe Carrefour
# SPDX-License-Identifier: MIT
#
# Runs a command as on a French desktop: LANG and LC_ALL are fr_FR.UTF-8, whose numbers take a
# decimal comma. Where the machine lacks that locale, it is made with localedef (Debian's
# locales package) into a temporary folder that LOCPATH names, removed afterwards. The command
# never runs under another locale by mistake: unless the locale writes a decimal comma, nothing
# runs and the script fails.
# Usage: with_french_locale.sh COMMAND [ARGUMENT...]
# Exit status: the command's; 1 when the locale cannot be had; 2 without a command.
set -euo pipefail

if (($# == 0)); then
    echo "Usage: with_french_locale.sh COMMAND [ARGUMENT...]" >&2
    exit 2
fi

name=fr_FR.UTF-8
french() {
    [[ $(LC_ALL=$name locale -k decimal_point 2>/dev/null) == 'decimal_point=","' ]]
}

if ! french; then
    folder=$(mktemp -d)
    trap 'rm -rf "$folder"' EXIT
    trap 'exit 143' TERM
    trap 'exit 130' INT
    if ! localedef -i fr_FR -f UTF-8 "$folder/$name" >"$folder/localedef.log" 2>&1; then
        cat "$folder/localedef.log" >&2
        echo "FAILED: localedef cannot make $name (Debian package: locales)" >&2
        exit 1
    fi
    export LOCPATH=$folder
    if ! french; then
        echo "FAILED: $name, made in $folder, does not write a decimal comma" >&2
        exit 1
    fi
fi

export LANG=$name LC_ALL=$name
"$@"

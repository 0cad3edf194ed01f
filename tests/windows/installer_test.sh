#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Équipe Carrefour
# SPDX-License-Identifier: MIT

# The Windows installer as its user meets it, under Wine on a private Xvfb with a prefix of its
# own. Interactively: the licence page shows the project's LICENSE and the footer the program's
# name, the finish page offers « Lancer Carrefour » and starts the program. The Apps entry holds
# the name, version, size, folder, uninstall commands and DWORD flags Windows shows; the
# uninstaller carries the version record; the Start-menu entry starts the installed program.
# While the program runs, a silent install and a silent uninstall end with status 2 and change
# no file, and an interactive install or uninstall asks to close it and goes on once retried. A
# reinstall goes where the last install went; a quoted /D= is refused; the uninstaller leaves no
# key and no folder the install made. Screenshots of the pages go to CARREFOUR_WINDOWS_SHOTS when
# set.
# Usage: tests/windows/installer_test.sh path/to/carrefour.ico path/to/carrefour-win64.exe
set -euo pipefail
here=$(dirname "$0")
# shellcheck source=scripts/xvfb.sh
source "$here/../../scripts/xvfb.sh"
# shellcheck source=scripts/wine.sh
source "$here/../../scripts/wine.sh"
# shellcheck source=tests/windows/package.sh
source "$here/package.sh"
readonly limit=60 # seconds allowed for anything awaited from Wine, the X server or a program
readonly python=/usr/bin/python3

readonly program_folder="Program Files/Carrefour"
readonly menu_folder="ProgramData/Microsoft/Windows/Start Menu/Programs/Carrefour"
readonly menu_entry="$menu_folder/Simulation feux de signalisation.lnk"
readonly apps_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Carrefour'
readonly settings_key='HKLM\Software\Carrefour'
readonly caption='Simulation feux de signalisation (Vorpel78)'
# What the Apps entry holds, as `reg export` writes it, but for the size, which is checked apart.
readonly apps_entry='"DisplayIcon"="C:\\Program Files\\Carrefour\\carrefour.exe,0"
"DisplayName"="Carrefour 1.00"
"DisplayVersion"="1.00"
"InstallLocation"="C:\\Program Files\\Carrefour"
"NoModify"=dword:00000001
"NoRepair"=dword:00000001
"Publisher"="Équipe Carrefour"
"QuietUninstallString"="\"C:\\Program Files\\Carrefour\\Desinstaller.exe\" /S"
"UninstallString"="\"C:\\Program Files\\Carrefour\\Desinstaller.exe\""'

work=

say() {
    echo "windows_installer: $*"
}

fail() {
    echo "windows_installer: FAIL: $*" >&2
    exit 1
}

if [[ $# -ne 2 ]]; then
    echo "Usage: $0 path/to/carrefour.ico path/to/carrefour-win64.exe" >&2
    exit 2
fi
icon=$1 installer=$2
need_package "$installer"
need_wine
for tool in Xvfb xauth xdotool import convert timeout tesseract iconv sha256sum; do
    command -v "$tool" >/dev/null 2>&1 || fail "$tool is missing: scripts/deps.sh installs it"
done
tesseract --list-langs 2>/dev/null | grep -qx fra ||
    fail "tesseract reads no French: scripts/deps.sh installs tesseract-ocr-fra"

open_session carrefour-windows-installer
start_xvfb "$work" || fail "Xvfb did not start"
open_prefix
drive=$WINEPREFIX/drive_c
shots=${CARREFOUR_WINDOWS_SHOTS:-}

# run_windows COMMAND_LINE: runs a Windows command line as cmd.exe reads it from a batch file, so
# that arguments keep the exact form a user types (Wine would quote one with a space); its
# status is the program's, which a batch file waits for.
run_windows() {
    local status=0
    printf '@%s\r\n@exit /b %%errorlevel%%\r\n' "$1" >"$drive/run.bat"
    timeout "$limit" wine cmd /c 'C:\run.bat' >>"$work/wine.log" 2>&1 || status=$?
    rm -f "$drive/run.bat"
    return "$status"
}

# expect_status STATUS COMMAND_LINE WHAT: fails unless the command line ends with STATUS.
expect_status() {
    local status=0
    run_windows "$2" || status=$?
    ((status == $1)) || fail "$3 ended with status $status, expected $1"
}

# wait_window PATTERN [EXCEPT]: the first visible window whose name matches PATTERN, other than
# EXCEPT, into `found`.
wait_window() {
    local deadline=$((SECONDS + limit))
    while :; do
        found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | grep -vx "${2:-none}" |
            head -n 1 || true)
        [[ -z $found ]] || return 0
        ((SECONDS < deadline)) || fail "no window named like « $1 » within $limit s"
        sleep 0.2
    done
}

# read_window WINDOW NAME [CROP THRESHOLD]: a screenshot of WINDOW as WORK/NAME.png (kept in
# CARREFOUR_WINDOWS_SHOTS), and its text read by OCR, of the part CROP when given, into `text`.
read_window() {
    local picture=$work/$2.png
    timeout "$limit" import -window "$1" "$picture" 2>>"$work/import.log" || return 1
    [[ -z $shots ]] || cp "$picture" "$shots/"
    convert "$picture" ${3:+-crop "$3" +repage} -resize 400% -colorspace Gray \
        -threshold "${4:-60%}" "$work/$2.ocr.png"
    text=$(tesseract "$work/$2.ocr.png" - -l fra ${3:+--psm 7} 2>/dev/null | tr -s ' \n' ' ')
}

# wait_text WINDOW NAME TEXT [CROP THRESHOLD]: screenshots until the window reads TEXT.
wait_text() {
    local deadline=$((SECONDS + limit))
    text=
    until read_window "$1" "$2" "${4:-}" "${5:-}" && [[ $text == *"$3"* ]]; do
        ((SECONDS < deadline)) || fail "the $2 page does not read « $3 »: « $text »"
        sleep 0.5
    done
}

# press WINDOW KEY: a key typed into WINDOW.
press() {
    timeout "$limit" xdotool key --window "$1" "$2" 2>>"$work/xdotool.log" ||
        fail "xdotool could not type $2"
}

# the_program: the visible window of the program into `program_window` and its process (a
# Wine process of this session's prefix) into `program_pid`, which must run the installed file.
the_program() {
    local deadline=$((SECONDS + limit))
    program_window=
    while [[ -z $program_window ]]; do
        ((SECONDS < deadline)) || fail "no window of the program within $limit s"
        sleep 0.2
        program_window=$(xdotool search --onlyvisible --class '^carrefour\.exe$' 2>/dev/null |
            head -n 1 || true)
    done
    program_pid=$(xdotool getwindowpid "$program_window")
    track "$program_pid"
    [[ $(xdotool getwindowname "$program_window") == "$caption" ]] ||
        fail "the program's window is named « $(xdotool getwindowname "$program_window") »"
    tr '\0' ' ' <"/proc/$program_pid/cmdline" | grep -qF "C:\\${program_folder//\//\\}\\carrefour.exe" ||
        fail "the window is not the installed program's: $(tr '\0' ' ' <"/proc/$program_pid/cmdline")"
}

# end_program: ends the program found by the_program, and waits until its window is gone (the
# installer may still run, so the prefix's server is not waited for).
end_program() {
    local deadline=$((SECONDS + limit))
    stop_process "$program_pid"
    while xdotool search --onlyvisible --class '^carrefour\.exe$' >/dev/null 2>&1; do
        ((SECONDS < deadline)) || fail "the program's window stays after its end"
        sleep 0.2
    done
}

# folder_sums: a checksum of every file of the install folder, to tell a changed file.
folder_sums() {
    (cd "$drive/$program_folder" && find . -type f -print0 | sort -z | xargs -0 sha256sum)
}

# open_installer: starts the interactive installer and goes past its welcome page to the
# licence page, whose text is then in `text`; `window` is the installer's window.
open_installer() {
    wine "$installer" >>"$work/wine.log" 2>&1 &
    installer_pid=$!
    track "$installer_pid"
    wait_window '^Carrefour 1\.00'
    window=$found
    wait_text "$window" welcome "Bienvenue"
    press "$window" Return
    wait_text "$window" licence "Permission is hereby granted"
}

# The interactive install: welcome, licence, folder, files, finish page.
open_installer
for wrong in CPack "No license"; do
    [[ $text != *"$wrong"* ]] || fail "the licence page reads « $wrong »: « $text »"
done
[[ $text == *"MIT License"*"Équipe Carrefour"* ]] || fail "the licence page reads « $text »"
licence=${text#*"MIT License"}
say "the licence page shows LICENSE: « MIT License${licence:0:60}… »"
# The footer, at its place in the page, grey on grey: read at a high threshold.
read_window "$window" licence-footer 80x16+2+283 85%
[[ $text == *arrefour* && $text != *[Nn]ullsoft* ]] || fail "the footer reads « $text »"
say "the footer reads « $text »"
press "$window" Return
wait_text "$window" folder "Choisissez le dossier"
press "$window" Return
wait_text "$window" finish "Fin de l'installation de Carrefour"
wait_text "$window" finish-run "Lancer Carrefour" 200x30+160+128 50%
say "the finish page offers « Lancer Carrefour »"
press "$window" Return
wait "$installer_pid" || fail "the interactive install ended with status $?"
the_program
say "the finish page started the installed program"
end_program

apps=$(wine reg export "$apps_key" 'C:\apps.reg' /y >>"$work/wine.log" 2>&1 &&
    iconv -f UTF-16 -t UTF-8 "$drive/apps.reg" | tr -d '\r') || fail "no Apps entry $apps_key"
size=$(sed -n 's/^"EstimatedSize"=dword:\([0-9a-f]\{8\}\)$/\1/p' <<<"$apps")
[[ -n $size ]] || fail "the Apps entry has no EstimatedSize DWORD: $apps"
installed_kib=$(du -sk "$drive/$program_folder" | cut -f1)
((16#$size > installed_kib / 2 && 16#$size < installed_kib * 2)) ||
    fail "EstimatedSize is $((16#$size)) KiB for $installed_kib KiB installed"
[[ $(grep -v '^"EstimatedSize"=' <<<"$apps" | grep '^"') == "$apps_entry" ]] ||
    fail "the Apps entry reads:
$apps"
say "the Apps entry: « Carrefour 1.00 », version « 1.00 », $((16#$size)) KiB, its folder, quiet uninstall, DWORD flags"

"$python" "$here/check_version_record.py" "$icon" uninstaller "$drive/$program_folder/Desinstaller.exe" |
    tail -n 1 || fail "the uninstaller's version record"

timeout "$limit" wine start "C:\\${menu_entry//\//\\}" >>"$work/wine.log" 2>&1 ||
    fail "the Start-menu entry starts nothing"
the_program
if [[ -n $shots ]]; then
    capture_window "$work" "$program_pid" 'carrefour\.exe' "$shots/shortcut-window.png" 1 ||
        fail "no screenshot of the program started from the Start-menu entry"
fi
say "the Start-menu entry started the installed program"

before=$(folder_sums)
# The installer as C:\setup.exe, for command lines typed as on Windows.
cp "$installer" "$drive/setup.exe"
expect_status 2 'C:\setup.exe /S' "a silent install while the program runs"
[[ $(folder_sums) == "$before" ]] || fail "a silent install while the program runs changed files"
expect_status 2 "\"C:\\${program_folder//\//\\}\\Desinstaller.exe\" /S _?=C:\\${program_folder//\//\\}" \
    "a silent uninstall while the program runs"
[[ $(folder_sums) == "$before" ]] || fail "a silent uninstall while the program runs removed files"
say "while the program runs, a silent install and a silent uninstall end with status 2 and change nothing"

# Interactively, the install asks to close the program, and goes on once it is closed.
open_installer
press "$window" Return
wait_text "$window" folder "Choisissez le dossier"
press "$window" Return
wait_window '^Carrefour 1\.00' "$window"
question=$found
wait_text "$question" running "Fermez-le, puis réessayez."
say "with the program running, the installer asks: « ${text%%réessayez.*}réessayez. »"
end_program
press "$question" Return
wait_text "$window" finish "Fin de l'installation de Carrefour"
# The program again, from the finish page.
press "$window" Return
wait "$installer_pid" || fail "the install retried ended with status $?"
the_program
end_program
say "once the program was closed and the install retried, it went on and ended with status 0"

# Interactively, the uninstall asks to close the program too, and goes on once it is closed.
timeout "$limit" wine start "C:\\${menu_entry//\//\\}" >>"$work/wine.log" 2>&1 ||
    fail "the Start-menu entry starts nothing"
the_program
wine "C:\\${program_folder//\//\\}\\Desinstaller.exe" >>"$work/wine.log" 2>&1 &
track $!
wait_window '^Désinstallation de Carrefour'
window=$found
press "$window" Return
wait_window '^Désinstallation de Carrefour' "$window"
question=$found
wait_text "$question" uninstall-running "Fermez-le, puis réessayez."
end_program
press "$question" Return
wait_text "$window" uninstalled "Désinstallation terminée"
press "$window" Return
# It copies itself elsewhere and runs from there.
timeout "$limit" "$wineserver" -w
say "the uninstall asked to close the program too, and went on once it was closed and retried"

# expect_removed FOLDER TOP: fails if anything the install into C:\FOLDER made is left, TOP
# being the outermost folder it made.
expect_removed() {
    [[ ! -e $drive/$2 ]] || fail "the uninstaller left $(find "$drive/$2" | head -n 5)"
    [[ ! -e $drive/$menu_folder ]] || fail "the uninstaller left the Start-menu folder"
    local key
    for key in "$apps_key" "$settings_key"; do
        if wine reg query "$key" >/dev/null 2>&1; then
            fail "the uninstaller left the registry key $key"
        fi
    done
}
expect_removed "$program_folder" "$program_folder"
[[ -d "$drive/Program Files" ]] || fail "the uninstaller removed C:\\Program Files"

expect_status 2 'C:\setup.exe /S "/D=C:\Mon dossier\Carrefour"' "an install with a quoted /D="
[[ ! -e "$drive/Mon dossier" && ! -e $drive/$program_folder ]] ||
    fail "an install with a quoted /D= installed something"
say "a quoted /D= is refused with status 2"

expect_status 0 'C:\setup.exe /S /D=C:\Essai\Carrefour' "an install into C:\\Essai\\Carrefour"
expect_status 0 'C:\setup.exe /S' "a reinstall"
[[ -f $drive/Essai/Carrefour/carrefour.exe ]] || fail "no carrefour.exe in C:\\Essai\\Carrefour"
[[ ! -e $drive/$program_folder ]] || fail "the reinstall went to C:\\$program_folder"
say "a reinstall went where the last install went, C:\\Essai\\Carrefour"
expect_status 0 '"C:\Essai\Carrefour\Desinstaller.exe" /S' "the uninstall from C:\\Essai\\Carrefour"
timeout "$limit" "$wineserver" -w
expect_removed Essai/Carrefour Essai
say "the uninstaller removed C:\\Essai\\Carrefour, then C:\\Essai, which the install made, the Start-menu folder and both keys"
say "PASS"

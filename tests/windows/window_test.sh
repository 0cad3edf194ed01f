#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Équipe Carrefour
# SPDX-License-Identifier: MIT

# The Windows program as its user gets it, under Wine on a private Xvfb with a prefix of its own:
# the installer installs silently into Program Files\Carrefour with its Start-menu entry, which
# names the installed carrefour.exe and its icon (installer_test.sh starts the program through
# it); the installed carrefour.exe opens its window with the exact caption and client size; its lamps
# follow carrefour-trace (the Linux build) through a whole default cycle and then through
# « Panne ! »; a letter typed into a duration field changes nothing and calls MessageBeep once
# (Wine's relay trace of user32.MessageBeep shows it), a digit calls it not at all; « Arrêt »
# ends the program with status 0; the uninstaller leaves no file. Then the same installer, given
# another folder with /D=, installs there and uninstalls from there.
# Usage: tests/windows/window_test.sh path/to/carrefour-win64.exe path/to/linux/carrefour-trace
set -euo pipefail
here=$(dirname "$0")
# shellcheck source=scripts/xvfb.sh
source "$here/../../scripts/xvfb.sh"
# shellcheck source=scripts/wine.sh
source "$here/../../scripts/wine.sh"
# shellcheck source=tests/windows/package.sh
source "$here/package.sh"
readonly limit=60 # seconds allowed for anything awaited from Wine, the X server or the program
# shellcheck source=tests/support/window_pixels.sh
source "$here/../support/window_pixels.sh"

readonly default_plan="appliquer 25|6|20|10"
readonly cycle_ticks=73
# Where the installer puts things, in the prefix's drive C.
readonly program_folder="Program Files/Carrefour"
readonly menu_entry="ProgramData/Microsoft/Windows/Start Menu/Programs/Carrefour/Simulation feux de signalisation.lnk"
readonly uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Carrefour'
# Valeur(1), the yellow's field, in client pixels: the field's box, which shows its text.
readonly yellow_field_point=${field_points[1]} yellow_field_box="33x19+600+72"

work=

say() {
    echo "windows_window: $*"
}

fail() {
    echo "windows_window: FAIL: $*" >&2
    if [[ -n $work && -s $work/program.log ]]; then
        echo "--- output of the program ---" >&2
        grep -Ev ':(Call|Ret) ' "$work/program.log" | tail -n 40 >&2
    fi
    exit 1
}

if [[ $# -ne 2 ]]; then
    echo "Usage: $0 path/to/carrefour-win64.exe path/to/linux/carrefour-trace" >&2
    exit 2
fi
installer=$1 trace=$2
[[ -x $trace ]] || fail "no program at $trace"
need_package "$installer"
need_wine
for tool in Xvfb xauth xdotool xwininfo import convert timeout tesseract; do
    command -v "$tool" >/dev/null 2>&1 || fail "$tool is missing: scripts/deps.sh installs it"
done
tesseract --list-langs 2>/dev/null | grep -qx fra ||
    fail "tesseract reads no French: scripts/deps.sh installs tesseract-ocr-fra"

open_session carrefour-windows-window
start_xvfb "$work" || fail "Xvfb did not start"
say "Xvfb on $DISPLAY"
open_prefix
drive=$WINEPREFIX/drive_c

# A caret that does not blink, so that a field's pixels change only with its text; and a relay
# trace of the one function the key filter's beep calls.
wine reg add 'HKCU\Control Panel\Desktop' /v CursorBlinkRate /t REG_SZ /d -1 /f >>"$work/wine.log" 2>&1
wine reg add 'HKCU\Software\Wine\Debug' /v RelayInclude /t REG_SZ /d user32.MessageBeep /f \
    >>"$work/wine.log" 2>&1
"$wineserver" -w

# install [FOLDER]: the installer, silent, into FOLDER (a Windows path) or its default folder.
install() {
    local folder=("${1:+/D=$1}")
    timeout "$limit" wine "$installer" /S "${folder[@]}" >>"$work/wine.log" 2>&1 ||
        fail "the installer failed"
    "$wineserver" -w
}

# uninstall FOLDER: the uninstaller that the install left in FOLDER (under drive C), silent; it
# copies itself elsewhere and runs from there, so the prefix's server is waited for.
uninstall() {
    timeout "$limit" wine "C:\\${1//\//\\}\\Desinstaller.exe" /S >>"$work/wine.log" 2>&1 ||
        fail "the uninstaller failed"
    timeout "$limit" "$wineserver" -w
}

# expect_removed FOLDER: fails if anything the install made is left.
expect_removed() {
    local left
    left=$(find "$drive/$1" "$drive/$(dirname "$menu_entry")" 2>/dev/null || true)
    [[ -z $left ]] || fail "the uninstaller left: $left"
    if wine reg query "$uninstall_key" >/dev/null 2>&1; then
        fail "the uninstaller left the registry key $uninstall_key"
    fi
}

install
[[ -f $drive/$program_folder/carrefour.exe ]] || fail "no carrefour.exe in C:\\$program_folder"
[[ -f $drive/$menu_entry ]] || fail "no Start-menu entry $menu_entry"
wine reg query "$uninstall_key" >/dev/null 2>&1 || fail "no uninstall entry $uninstall_key"
shortcut=$(/usr/bin/python3 "$here/read_shortcut.py" "$drive/$menu_entry") ||
    fail "the Start-menu entry cannot be read"
expected_shortcut="target C:\\${program_folder//\//\\}\\carrefour.exe
icon C:\\${program_folder//\//\\}\\carrefour.exe,0"
[[ $shortcut == "$expected_shortcut" ]] ||
    fail "the Start-menu entry reads « $shortcut », expected « $expected_shortcut »"
say "installed silently into C:\\${program_folder//\//\\}, with the Start-menu entry to the program and its icon"

# The lamps as the Linux trace tool gives them, one pattern a step as read_heads writes them.
to_patterns() {
    sed -E 's/.*"heads":\["([^"]*)","([^"]*)","([^"]*)","([^"]*)","([^"]*)","([^"]*)"\].*/Feux(0)=\1 Feux(1)=\2 Feux(2)=\3 Feux(3)=\4 Feux(4)=\5 Feux(5)=\6/'
}
# In runs of equal steps: a whole cycle from the start and the first tick of the next, then
# « panne » and four ticks of the flashing.
mapfile -t cycle < <("$trace" --jsonl "$default_plan" "battement $((cycle_ticks + 1))" |
    to_patterns | uniq)
mapfile -t flashing < <("$trace" --jsonl "$default_plan" "battement $((cycle_ticks + 1))" panne \
    "battement 4" | tail -n 5 | to_patterns | uniq)
((${#cycle[@]} > 2 && ${#flashing[@]} == 5)) ||
    fail "the trace tool gave ${#cycle[@]} phases for a cycle and ${#flashing[@]} for the flashing"

export WINEDEBUG=+relay
wine "C:\\$program_folder\\carrefour.exe" >"$work/program.log" 2>&1 &
program_pid=$!
track "$program_pid"
export WINEDEBUG=-all
find_window "$program_pid" '^carrefour\.exe$'
[[ $name == "$caption" ]] || fail "the window is named « $name », not « $caption »"
check_client_size
say "window « $caption », ${client_width}x${client_height}"

# follow NAME PHASE...: screenshots until the lamps show the last of the phases, each lamp
# pattern being the phase shown before or a later one. A phase may pass unseen only when
# screenshots come more than 0.9 s apart (a slow machine); a pattern that is no later phase
# fails. `current` is the phase reached; `follow_start` the phases the first pattern may be.
follow() {
    local what=$1 deadline last_shot=0 now gap j seen
    shift
    local -a phases=("$@")
    current=-1
    deadline=$((SECONDS + follow_seconds))
    while ((current < ${#phases[@]} - 1)); do
        kill -0 "$program_pid" 2>/dev/null || fail "the program ended during the $what"
        ((SECONDS < deadline)) ||
            fail "the $what did not reach « ${phases[-1]} » within $follow_seconds s; at « $state »"
        read_heads || {
            sleep 0.05
            continue
        }
        now=${EPOCHREALTIME/[,.]/}
        gap=$((now - last_shot))
        last_shot=$now
        seen="the start"
        if ((current >= 0)); then
            seen=${phases[current]}
            [[ $state != "$seen" ]] || continue
        fi
        for ((j = current + 1; j < ${#phases[@]}; j++)); do
            [[ $state == "${phases[j]}" ]] && break
        done
        ((j < ${#phases[@]})) ||
            fail "the $what shows « $state »${odd:+ (odd colours:$odd)} after « $seen »"
        if ((current < 0 && j > follow_start)) || ((current >= 0 && j > current + 1 && gap < 900000)); then
            fail "the $what skipped from « $seen » to « $state »"
        fi
        current=$j
    done
}

follow_start=1 follow_seconds=$((cycle_ticks + limit))
follow "default cycle" "${cycle[@]}"
say "the lamps followed carrefour-trace through the ${#cycle[@]} phases of a whole cycle"
click "$panne_point"
# Until the click is handled the last phase of the cycle may still show.
follow_start=1 follow_seconds=$limit
follow "flashing" "${cycle[-1]}" "${flashing[@]}"
say "after « Panne ! » they followed it through « panne » and four ticks of flashing"

# beeps: how many times the program has called MessageBeep.
beeps() {
    grep -c 'Call user32.MessageBeep' "$work/program.log" || true
}
# field_picture: a signature of the yellow's field's pixels on a new screenshot.
field_picture() {
    screenshot "$work/shot.png" || fail "no screenshot of the window"
    convert "$work/shot.png" -crop "$yellow_field_box" +repage -format '%#' info:
}

unfocused=$(field_picture)
click "$yellow_field_point"
# The click gives the field the focus: its look changes once that is drawn, then settles.
deadline=$((SECONDS + limit))
while [[ $(field_picture) == "$unfocused" ]]; do
    ((SECONDS < deadline)) || fail "the yellow's field shows no focus after a click"
    sleep 0.1
done
before=$(field_picture)
while [[ $(field_picture) != "$before" ]]; do
    ((SECONDS < deadline)) || fail "the yellow's field does not settle after a click"
    sleep 0.2
    before=$(field_picture)
done
[[ $(beeps) == 0 ]] || fail "the program beeped $(beeps) time(s) before any key"

timeout "$limit" xdotool type --delay 0 a || fail "xdotool could not type"
deadline=$((SECONDS + limit))
while [[ $(beeps) == 0 ]]; do
    ((SECONDS < deadline)) || fail "a letter typed into the yellow's field called no MessageBeep"
    sleep 0.1
done
sleep 1
[[ $(beeps) == 1 ]] || fail "a letter called MessageBeep $(beeps) times"
# A letter taken would stay; a repaint still under way on a busy machine passes.
deadline=$((SECONDS + limit))
while [[ $(field_picture) != "$before" ]]; do
    ((SECONDS < deadline)) || fail "a letter typed into the yellow's field changed it"
    sleep 0.2
done
say "a letter changed nothing and called MessageBeep once"

timeout "$limit" xdotool type --delay 0 7 || fail "xdotool could not type"
deadline=$((SECONDS + limit))
while [[ $(field_picture) == "$before" ]]; do
    ((SECONDS < deadline)) || fail "a digit typed into the yellow's field did not show"
    sleep 0.1
done
[[ $(beeps) == 1 ]] || fail "a digit called MessageBeep"
say "a digit showed in the field and called no MessageBeep"

# The fields' context menu, a window of its own, read by OCR: Qt's French texts, and none of its
# English ones.
click "$yellow_field_point" 3
deadline=$((SECONDS + limit))
while :; do
    ((SECONDS < deadline)) || fail "the context menu is not Qt's French one: $(<"$work/menu.txt")"
    sleep 0.2
    menu=$(xdotool search --onlyvisible --class '^carrefour\.exe$' 2>/dev/null |
        grep -vx "$window" | head -n 1 || true)
    [[ -n $menu ]] || continue
    timeout "$limit" import -window "$menu" "$work/menu.png" 2>>"$work/import.log" || continue
    if timeout "$limit" /usr/bin/python3 "$here/read_menu.py" "$work/menu.png" "$work" >"$work/menu.txt"; then
        break
    fi
done
say "the context menu reads: $(tail -n 1 "$work/menu.txt")"
timeout "$limit" xdotool key Escape || fail "xdotool could not close the menu"

click "$arret_point"
expect_exit_zero "$program_pid"
say "« Arrêt » ended the program with status 0"

uninstall "$program_folder"
expect_removed "$program_folder"
say "the uninstaller removed every file and the Start-menu entry"

install 'C:\Essai\Carrefour'
[[ -f $drive/Essai/Carrefour/carrefour.exe ]] || fail "/D= did not install into C:\\Essai\\Carrefour"
[[ ! -e $drive/$program_folder ]] || fail "/D= still installed into C:\\$program_folder"
uninstall Essai/Carrefour
expect_removed Essai/Carrefour
say "/D= installed into C:\\Essai\\Carrefour, and its uninstaller removed it"
say "PASS"

#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Équipe Carrefour
# SPDX-License-Identifier: MIT
"""Reads a screenshot of a line edit's context menu with tesseract and tells whether it is Qt's
French menu: each of its seven French texts read on a line of its own, and none of the English
ones. The greyed texts of disabled items read poorly as they are, so the picture is made black
on white and enlarged first, at a few thresholds, and a text counts as read when a line starts
with it give or take an OCR slip (a similarity of 0.75 or more); an English text counts when it
reads almost exactly.

Usage: read_menu.py MENU.png WORK_FOLDER
Prints the lines read; exit status 0 for the French menu, 1 otherwise.
"""

import difflib
import subprocess
import sys

FRENCH = ["Annuler", "Rétablir", "Couper", "Copier", "Coller", "Supprimer", "Tout sélectionner"]
ENGLISH = ["Undo", "Redo", "Cut", "Copy", "Paste", "Delete", "Select All"]
# The last one for the lighter greys of the web page's menu.
THRESHOLDS = ["75%", "70%", "80%", "85%"]


def similarity(text, line):
    return difflib.SequenceMatcher(None, text.lower(), line[:len(text)].lower()).ratio()


def read(picture, work, threshold):
    black_on_white = f"{work}/menu-{threshold.rstrip('%')}.png"
    subprocess.run(["convert", picture, "-colorspace", "Gray", "-threshold", threshold,
                    "-scale", "200%", black_on_white], check=True)
    text = subprocess.run(["tesseract", black_on_white, "-", "-l", "fra"], check=True,
                          capture_output=True, text=True).stdout
    return [line.strip() for line in text.splitlines() if line.strip()]


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    picture, work = sys.argv[1:]
    for threshold in THRESHOLDS:
        lines = read(picture, work, threshold)
        print(" | ".join(lines))
        english = [text for text in ENGLISH
                   if any(similarity(text, line) > 0.9 for line in lines)]
        if english:
            print(f"English texts: {english}")
            return 1
        if all(any(similarity(text, line) >= 0.75 for line in lines) for text in FRENCH):
            return 0
    return 1


if __name__ == "__main__":
    sys.exit(main())

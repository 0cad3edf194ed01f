#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Équipe Carrefour
# SPDX-License-Identifier: MIT

"""The real window as a French desktop user meets it, on an X server and through
AT-SPI, as a screen reader reads it.

Run by desktop_test.sh, which provides the X display and a private session bus.
Three runs of the program:

1. under LANG=C: the caption boxes' contrast and the lamp outlines on a screenshot;
   each head described once at the first tick, the names of the caption
   boxes, of FlecheJaune and of the surface's items; the fields' context menu in
   French; Return on a focused « Appliquer » leaving flashing; « Arrêt » ending the
   program with status 0 while a refusal shows;
2. with the toolkit's own options on the command line: the window as in run 1;
3. with QT_SCALE_FACTOR=2: twice the size, the lamp outlines two pixels and solid.

Usage: desktop_test.py path/to/carrefour path/to/lsan.supp
"""

import os
import subprocess
import sys
import tempfile
import time

import pyatspi
from gi.repository import GLib

# The window's class (WM_CLASS), the program's application name.
WINDOW_CLASS = "^carrefour$"
LIMIT = 30  # seconds allowed for anything awaited from the X server or the program
NBSP = "\u00a0"

# Window pixels of the controls the test uses.
VALEUR = [(616, 57), (616, 81), (616, 105), (616, 129)]
GO_0, GO_1, ARRET = (584, 228), (584, 196), (584, 276)
TEXTE = [(536, 48 + 24 * i, 65, 19) for i in range(4)]
TEMPO = (528, 8, 113, 249)


def read_points(path):
    """The sample points of the window (tests/support/window_points.txt): the client
    size, the background colour, the first head-frame point, and the eighteen lamps as
    (name, left, top, lit colour) with the top-left corner of each 17 × 17 lamp, three
    to a head in the order Rouge, Jaune, Vert."""
    size = background = frame = None
    lamps = []
    with open(path, encoding="utf-8") as points:
        for line in points:
            words = line.split()
            if not words or words[0].startswith("#"):
                continue
            if words[0] == "size":
                size = (int(words[1]), int(words[2]))
            elif words[0] == "background":
                background = words[3].lower()
            elif words[0] == "frame" and frame is None:
                frame = (int(words[1]), int(words[2]))
            elif words[0] == "lamp":
                lamps.append((words[1], int(words[2]) - 8, int(words[3]) - 8, words[4].lower()))
    if size is None or background is None or frame is None or len(lamps) != 18:
        raise SystemExit(f"{path}: a size, a background, a frame and 18 lamps are needed")
    return size, background, frame, lamps


CLIENT, BACKGROUND, FRAME_PIXEL, LAMPS = read_points(
    os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support", "window_points.txt"))
TICK_PATTERN = "..V ..V R.. R.. R.. R.."
TICK_DESCRIPTIONS = [f"Feu 0{NBSP}: vert", f"Feu 1{NBSP}: vert"] + [
    f"Feu {h}{NBSP}: rouge" for h in range(2, 6)
]
CAPTIONS = ["Vert voie A", "Jaune", "Vert voie B", "Vert voie G"]
MENU = ["Annuler", "Rétablir", "Couper", "Copier", "Coller", "Supprimer", "Tout sélectionner"]


class Failure(Exception):
    pass


def say(text):
    print(f"desktop_test: {text}", flush=True)


def pump(seconds):
    """Delivers the AT-SPI events that arrive within `seconds`."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while context.iteration(False):
            pass
        time.sleep(0.01)


def wait_for(predicate, what):
    end = time.monotonic() + LIMIT
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() > end:
            raise Failure(f"{what}: not within {LIMIT} s")
        pump(0.05)


def run(*command):
    return subprocess.run(command, check=True, capture_output=True, text=True,
                          timeout=LIMIT).stdout


class Program:
    """One run of carrefour on the X display, its window found by its class."""

    def __init__(self, path, lsan, work, arguments=(), environment=None):
        env = dict(os.environ)
        for name in ("WAYLAND_DISPLAY", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS"):
            env.pop(name, None)
        env.update(QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                   LANG="C", LC_ALL="C")
        options = env.get("LSAN_OPTIONS")
        env["LSAN_OPTIONS"] = (options + ":" if options else "") + f"suppressions={lsan}"
        env.update(environment or {})
        self.log = open(os.path.join(work, "program.log"), "ab")
        self.process = subprocess.Popen([path, *arguments], env=env, stdout=self.log,
                                        stderr=subprocess.STDOUT)
        self.window = wait_for(lambda: self.alive() and self.windows()[:1], "the window")[0]
        # Until its first paint the window shows whatever the server has there; the
        # toolkit paints it whole, background first.
        scale = int(self.size()[0] / CLIENT[0])
        wait_for(lambda: self.shot()(100 * scale, 100 * scale) == BACKGROUND, "the first paint")

    def alive(self):
        if self.process.poll() is not None:
            raise Failure(f"the program ended with status {self.process.returncode}")
        return True

    def windows(self):
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--class", WINDOW_CLASS],
                               capture_output=True, text=True, timeout=LIMIT)
        return found.stdout.split()

    def size(self):
        info = run("xwininfo", "-id", self.window)
        fields = dict(line.strip().split(": ", 1) for line in info.splitlines()
                      if line.strip().startswith(("Width:", "Height:")))
        return int(fields["Width"]), int(fields["Height"])

    def click(self, point, button=1):
        run("xdotool", "mousemove", "--window", self.window, str(point[0]), str(point[1]),
            "click", str(button))

    def keys(self, *keys):
        run("xdotool", "key", "--clearmodifiers", *keys)

    def shot(self):
        return Shot(self.window)

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=LIMIT)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.log.close()


class Shot:
    """A screenshot of a window, its pixels as RRGGBB texts."""

    def __init__(self, window):
        with tempfile.NamedTemporaryFile(suffix=".png") as png:
            run("import", "-window", window, png.name)
            size = run("identify", "-format", "%w %h", png.name).split()
            self.width, self.height = int(size[0]), int(size[1])
            data = subprocess.run(["convert", png.name, "-alpha", "off", "-depth", "8", "rgb:-"],
                                  check=True, capture_output=True, timeout=LIMIT).stdout
        self.pixels = data

    def __call__(self, x, y):
        i = 3 * (y * self.width + x)
        return self.pixels[i:i + 3].hex()

    def region(self, left, top, width, height):
        return [self(x, y) for y in range(top, top + height) for x in range(left, left + width)]


def luminance(rgb):
    def linear(c):
        c /= 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (int(rgb[i:i + 2], 16) for i in (0, 2, 4))
    return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b)


def contrast(a, b):
    la, lb = luminance(a), luminance(b)
    return (max(la, lb) + 0.05) / (min(la, lb) + 0.05)


def check_caption_contrast(shot):
    for i, (left, top, width, height) in enumerate(TEXTE):
        pixels = shot.region(left + 3, top + 3, width - 6, height - 6)
        background = max(set(pixels), key=pixels.count)
        measured = max(contrast(p, background) for p in pixels)
        if measured < 4.5:
            raise Failure(f"Texte({i}): contrast {measured:.2f}:1 on #{background}")
        say(f"Texte({i}) « {CAPTIONS[i]} »: contrast {measured:.2f}:1 on #{background}")


def heads(shot, scale=1):
    """The heads as R, J, V for a lit lamp and . for a dark one."""
    dark = shot(FRAME_PIXEL[0] * scale, FRAME_PIXEL[1] * scale)
    letters = []
    for name, left, top, lit in LAMPS:
        colour = shot((left + 8) * scale, (top + 8) * scale)
        letters.append(name[0] if colour == lit else "." if colour == dark else "?")
    return " ".join("".join(letters[h * 3:h * 3 + 3]) for h in range(6))


def check_lamp_outlines(shot, scale):
    """Inside each circle only the outline's black and the lamp's fill; across the
    middle, `scale` outline pixels on each side, then the fill."""
    side = 17 * scale
    radius = side / 2
    for name, left, top, _ in LAMPS:
        x0, y0 = left * scale, top * scale
        fill = shot(x0 + side // 2, y0 + side // 2)
        for y in range(side):
            for x in range(side):
                inside = ((x + 0.5 - radius) ** 2 + (y + 0.5 - radius) ** 2) ** 0.5 <= radius - 0.5
                colour = shot(x0 + x, y0 + y)
                if inside and colour not in ("000000", fill):
                    raise Failure(f"{name} at scale {scale}: #{colour} at ({x}, {y}) in its circle")
        middle = side // 2
        for i in range(scale):
            for x, y in ((i, middle), (side - 1 - i, middle), (middle, i), (middle, side - 1 - i)):
                if shot(x0 + x, y0 + y) != "000000":
                    raise Failure(f"{name} at scale {scale}: no outline at ({x}, {y})")
        for x, y in ((scale, middle), (side - 1 - scale, middle)):
            if shot(x0 + x, y0 + y) != fill:
                raise Failure(f"{name} at scale {scale}: outline wider than {scale} at ({x}, {y})")
    say(f"lamp outlines at scale {scale}: solid, {scale} pixel(s) of black, no smoothing")


def carrefour_frame(caption):
    """The program's window through AT-SPI: the one named as the X window found."""
    for application in pyatspi.Registry.getDesktop(0):
        if application is not None and application.name == "carrefour":
            for window in application:
                if window is not None and window.name == caption:
                    return window
    return None


def descendants(node):
    for child in node:
        if child is not None:
            yield child
            yield from descendants(child)


def check_tree(frame):
    objects = list(descendants(frame))
    captions = [o.name for o in objects if o.getRoleName() == "text"
                and not o.getState().contains(pyatspi.STATE_SENSITIVE)]
    if captions != CAPTIONS:
        raise Failure(f"caption boxes named {captions}")
    if not any(o.getRoleName() == "image" and o.name == "Flèches de tourne-à-gauche du carrefour"
               for o in objects):
        raise Failure("FlecheJaune has no name")
    # Every item that holds nothing has a name: neither the road markings nor the
    # lamps, which their head's description reads, are offered.
    empty = [o.getRoleName() for o in objects if o.childCount == 0 and not o.name]
    if empty:
        raise Failure(f"{len(empty)} item(s) without a name: {empty}")
    say(f"the caption boxes are named {captions}; FlecheJaune is named; no empty item")


def check_context_menu(program, focused):
    program.click(VALEUR[0], button=3)
    pump(0.3)
    program.keys("Down")
    items = wait_for(lambda: next((names for role, names in focused if role == "menu item"), None),
                     "a focused item of the context menu")
    program.keys("Escape")
    texts = [name.split("\t")[0] for name in items if name]
    if texts != MENU:
        raise Failure(f"the context menu reads {texts}")
    say(f"the context menu under LANG=C reads {texts}")


def main(path, lsan, work):
    descriptions = []
    focused = []

    # Events of a program already ended can still arrive: their source cannot be read.
    def on_description(event):
        try:
            descriptions.append((time.monotonic(), event.source.name))
        except GLib.Error:
            pass

    def on_focus(event):
        try:
            if event.detail1 and event.source.getRoleName() == "menu item":
                focused.append(("menu item", [child.name for child in event.source.parent]))
        except GLib.Error:
            pass

    pyatspi.Registry.registerEventListener(on_description,
                                           "object:property-change:accessible-description")
    pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")

    # Run 1: the desktop's language is C.
    program = Program(path, lsan, work)
    try:
        if program.size() != CLIENT:
            raise Failure(f"client size {program.size()}")
        reference = program.shot()
        check_caption_contrast(reference)
        check_lamp_outlines(reference, 1)

        # A step describes each head it changed once, in the order of the heads, so the
        # events fall into runs of rising head numbers. The first tick changes all six
        # heads and nothing changes after it before tick 21: the last run must be the
        # six heads (the load step's run, when it comes through, may precede it).
        caption = run("xdotool", "getwindowname", program.window).strip()
        frame = wait_for(lambda: carrefour_frame(caption), "the window through AT-SPI")
        wait_for(lambda: len({name for _, name in descriptions}) == 6,
                 "a description change of every head")
        pump(0.5)
        runs = [[]]
        for _, name in descriptions:
            head = int(name.removeprefix("Feu "))
            if runs[-1] and head <= runs[-1][-1]:
                runs.append([])
            runs[-1].append(head)
        if runs[-1] != list(range(6)) or len(runs) > 2:
            raise Failure(f"heads described, in order: {[h for run in runs for h in run]}")
        shown = [next(child for child in descendants(frame) if child.name == f"Feu {h}").description
                 for h in range(6)]
        if shown != TICK_DESCRIPTIONS:
            raise Failure(f"after the first tick the heads read {shown}")
        say(f"first tick: each head described once, in a single step: {shown}")
        check_tree(frame)
        check_context_menu(program, focused)

        # « Panne ! », then Return on « Appliquer » reached by the keyboard.
        program.click(GO_1)
        wait_for(lambda: heads(program.shot()) in ("... ... ... ... ... ...",
                                                   ".J. .J. .J. .J. .J. .J."), "flashing")
        program.click(VALEUR[3])
        program.keys("shift+Tab", "Return")
        wait_for(lambda: heads(program.shot()) == TICK_PATTERN, "the cycle after Return")
        say("Return on the focused « Appliquer » left flashing: " + TICK_PATTERN)

        # A refusal, then « Arrêt » while it shows.
        program.click(VALEUR[1])
        program.keys("End", "BackSpace", "BackSpace", "1", "0", "9", "0", "5")
        program.click(GO_0)
        wait_for(lambda: len(program.windows()) == 2, "the refusal's window")
        say("refusal shown; clicking « Arrêt »")
        program.click(ARRET)
        try:
            status = program.process.wait(timeout=LIMIT)
        except subprocess.TimeoutExpired:
            raise Failure(f"the program still runs {LIMIT} s after « Arrêt » with a refusal shown")
        if status != 0:
            raise Failure(f"the program ended with status {status} after « Arrêt »")
        say("« Arrêt » ended the program with status 0 while the refusal showed")
    finally:
        program.stop()

    # Run 2: the toolkit's options change nothing.
    options = ["-reverse", "-style", "windows", "-geometry", "320x200+300+300", "-title", "Autre",
               "-platform", "offscreen"]
    program = Program(path, lsan, work, options)
    try:
        if program.size() != CLIENT:
            raise Failure(f"with {' '.join(options)}: client size {program.size()}")
        shot = program.shot()
        if shot.region(*TEMPO) != reference.region(*TEMPO):
            raise Failure(f"with {' '.join(options)}: the panel differs")
        say(f"with {' '.join(options)}: the same window")
    finally:
        program.stop()

    # Run 3: the toolkit's environment still counts.
    program = Program(path, lsan, work, environment={"QT_SCALE_FACTOR": "2"})
    try:
        size = program.size()
        if size != (2 * CLIENT[0], 2 * CLIENT[1]):
            raise Failure(f"with QT_SCALE_FACTOR=2: client size {size}")
        check_lamp_outlines(program.shot(), 2)
        say(f"with QT_SCALE_FACTOR=2: {size[0]}x{size[1]}")
    finally:
        program.stop()

    with open(os.path.join(work, "program.log"), errors="replace") as log:
        text = log.read()
    if "runtime error" in text or "Sanitizer" in text:
        raise Failure("the sanitizers reported a fault:\n" + text[-4000:])
    say("PASS")


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit("Usage: desktop_test.py path/to/carrefour path/to/lsan.supp WORK_FOLDER")
    try:
        main(sys.argv[1], sys.argv[2], sys.argv[3])
    except Failure as failure:
        print(f"desktop_test: FAIL: {failure}", file=sys.stderr)
        sys.exit(1)

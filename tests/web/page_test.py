#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Équipe Carrefour
# SPDX-License-Identifier: MIT
"""The web page in a real browser: headless Chromium over the DevTools protocol, the
page served by scripts/web.sh --serve on 127.0.0.1.

Checks the title; the first frame, with a fresh profile and from the cache; the lamps
against carrefour-trace through a whole cycle of a short plan typed and applied, and
through « Panne ! »; a refused letter (nothing typed, one tone started) and a digit
(typed, no tone); the Tab order; the fields' context menu in French (read by OCR, with
tests/windows/read_menu.py, which needs tesseract's French and ImageMagick); the refusal
message and the focus it leaves; « Arrêt » (no more drawing, the notice, « Recommencer »);
and that no request leaves the page's origin. Prints the first-frame times.

Usage: page_test.py WEB_SH CARREFOUR_TRACE WINDOW_POINTS SITE
Exit status: 0 every check passed, 1 one failed, 2 bad usage, 77 skipped: SITE (build/web)
was never made and CARREFOUR_WEB_REQUIRED is not 1.
"""

import json
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                "scripts"))
import chromium_cdp  # noqa: E402 (found through the path above)

CAPTION = "Simulation feux de signalisation (Vorpel78)"
FIRST_FRAME_LIMIT = 30  # seconds: generous; the figures themselves are printed
# Window pixels of the controls the test uses, as the desktop tests use them.
VALEUR = [(616, 57), (616, 81), (616, 105), (616, 129)]
VALEUR_BOX = [(601, 48 + 24 * i, 32, 19) for i in range(4)]
APPLIQUER, PANNE, ARRET = (584, 228), (584, 196), (584, 276)
PLAN = ["2", "1", "2", "1"]
READ_MENU = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "windows",
                         "read_menu.py")
TOLERANCE = 24  # per channel, for the lamps' colours through WebGL

# Before the page's own scripts: counts the tones started through Web Audio, the WebGL
# draw calls, and the time of the first one.
PROBE = """
window.__carrefour = {starts: 0, draws: 0, firstDraw: null};
for (const name of ["AudioScheduledSourceNode", "OscillatorNode", "AudioBufferSourceNode"]) {
  const type = window[name];
  if (type && type.prototype.hasOwnProperty("start")) {
    const start = type.prototype.start;
    type.prototype.start = function (...args) {
      window.__carrefour.starts += 1;
      return start.apply(this, args);
    };
  }
}
for (const type of [window.WebGLRenderingContext, window.WebGL2RenderingContext]) {
  if (!type) continue;
  for (const name of ["drawArrays", "drawElements"]) {
    const draw = type.prototype[name];
    type.prototype[name] = function (...args) {
      const probe = window.__carrefour;
      probe.draws += 1;
      if (probe.firstDraw === null) probe.firstDraw = performance.now();
      return draw.apply(this, args);
    };
  }
}
"""

failures = []


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what, flush=True)
    if not condition:
        failures.append(what)
    return condition


def read_points(path):
    lamps, frames = [], []
    with open(path, encoding="utf-8") as points:
        for line in points:
            fields = line.split()
            if not fields or fields[0].startswith("#"):
                continue
            if fields[0] == "lamp":
                lamps.append((fields[1], int(fields[2]), int(fields[3]),
                              tuple(int(fields[4][i:i + 2], 16) for i in (0, 2, 4))))
            elif fields[0] == "frame":
                frames.append((int(fields[1]), int(fields[2])))
    if len(lamps) != 18 or not frames:
        raise SystemExit(f"page_test: {path} needs 18 lamps and a frame point")
    return lamps, frames


def trace_states(trace, commands):
    """The heads after each of `commands`' steps, as "RJV…" strings of 18 letters."""
    run = subprocess.run([trace, "--jsonl", *commands], capture_output=True, text=True,
                         check=True)
    return ["".join(json.loads(line)["heads"]) for line in run.stdout.splitlines()]


def collapsed(states):
    out = []
    for state in states:
        if not out or out[-1] != state:
            out.append(state)
    return out


class Page:
    def __init__(self, browser, url, lamps, frames):
        self.browser, self.url, self.lamps, self.frames = browser, url, lamps, frames
        browser.send("Page.enable")
        browser.send("Network.enable")
        browser.send("Page.addScriptToEvaluateOnNewDocument", source=PROBE)

    def load(self):
        """Navigates (or reloads) and returns the seconds from navigation to the first draw."""
        # The page being left must not answer for the one coming.
        self.browser.evaluate("window.__carrefour && (window.__carrefour.firstDraw = null)")
        self.browser.send("Page.navigate", url=self.url)
        drawn = self.browser.wait_for("window.__carrefour && window.__carrefour.firstDraw",
                                      limit=FIRST_FRAME_LIMIT)
        if drawn:
            box = self.browser.evaluate(
                "(() => { const r = document.getElementById('canvas')"
                ".getBoundingClientRect(); return [r.x, r.y, r.width, r.height]; })()")
            self.left, self.top = box[0], box[1]
            self.size = (box[2], box[3])
            # The window is drawn once its background is: until then, the loading screen.
            self.wait_drawn()
        return drawn / 1000 if drawn else None

    def wait_drawn(self):
        deadline = time.monotonic() + FIRST_FRAME_LIMIT
        while time.monotonic() < deadline:
            if self.heads() is not None:
                return True
            time.sleep(0.1)
        return False

    def shot(self, box=None):
        """The window's pixels, or those of `box` (x, y, width, height) alone, addressed in
        window pixels either way."""
        x, y, width, height = box or (0, 0, *self.size)
        return Offset(self.browser.pixels(self.left + x, self.top + y, width, height), x, y)

    def lamp_box(self):
        points = [(x, y) for _, x, y, _ in self.lamps] + list(self.frames)
        left, top = min(x for x, _ in points), min(y for _, y in points)
        return (left, top, max(x for x, _ in points) - left + 1,
                max(y for _, y in points) - top + 1)

    def at(self, point):
        return self.left + point[0], self.top + point[1]

    def click(self, point, button="left"):
        self.browser.click(*self.at(point), button=button)

    def heads(self, image=None):
        """The 18 lamps as "RJV." letters, or None when a lamp is neither lit nor dark."""
        # Only the lamps' part of the window: quick enough to see every one-second state.
        image = image or self.shot(self.lamp_box())
        dark = image.pixel(*self.frames[0])
        letters = ""
        for name, x, y, lit in self.lamps:
            colour = image.pixel(x, y)
            if close(colour, lit):
                letters += name[0]
            elif close(colour, dark):
                letters += "."
            else:
                return None
        return letters

    def observe(self, seconds):
        """The distinct states the lamps show during `seconds`, in order."""
        states = []
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            state = self.heads()
            if state is not None and (not states or states[-1] != state):
                states.append(state)
        return states

    def focused_field(self, image=None):
        """Which duration field shows the focus (its frame, or its selected text, in the
        bluish highlight), or None."""
        image = image or self.shot()
        found = None
        for index, (x, y, width, height) in enumerate(VALEUR_BOX):
            bluish = sum(1 for px in range(x - 2, x + width + 2)
                         for py in range(y - 1, y + height + 1)
                         if is_bluish(image.pixel(px, py)))
            if bluish >= 10:
                if found is not None:
                    return "several"
                found = index
        return found

    def region(self, box, image=None):
        image = image or self.shot()
        x, y, width, height = box
        return [image.pixel(px, py) for py in range(y, y + height) for px in range(x, x + width)]

    def replace_field(self, index, text):
        """Puts the focus in the field (which selects its text, as Tab does) and types."""
        self.click(VALEUR[index])
        self.browser.key("End", "End", 35)
        for _ in range(8):
            self.browser.key("Backspace", "Backspace", 8)
        self.browser.type_text(text)


class Offset:
    """A screenshot of part of the window, addressed in window pixels."""

    def __init__(self, image, x, y):
        self.image, self.x, self.y = image, x, y
        self.width, self.height = image.width, image.height

    def pixel(self, x, y):
        return self.image.pixel(x - self.x, y - self.y)


def settle(read, wanted, limit=10):
    """Reads until `read()` gives `wanted` or `limit` seconds pass, and returns the last
    reading: the page draws a change at its next frame, later on a busy machine."""
    deadline = time.monotonic() + limit
    value = read()
    while value != wanted and time.monotonic() < deadline:
        time.sleep(0.05)
        value = read()
    return value


def close(colour, reference):
    return all(abs(a - b) <= TOLERANCE for a, b in zip(colour, reference))


def is_bluish(colour):
    red, green, blue = colour
    return blue > red + 60 and blue > 120


def run(web_sh, trace, points):
    lamps, frames = read_points(points)
    server = subprocess.Popen([web_sh, "--serve"], stdout=subprocess.PIPE, text=True)
    try:
        url = server.stdout.readline().strip()
        if not url.startswith("http://127.0.0.1:"):
            raise SystemExit(f"page_test: scripts/web.sh --serve printed « {url} »")
        origin = url.rstrip("/")
        browser = chromium_cdp.Browser()
        try:
            page = Page(browser, url, lamps, frames)
            fresh = page.load()
            check(fresh is not None and fresh < FIRST_FRAME_LIMIT,
                  f"first frame with a fresh profile within {FIRST_FRAME_LIMIT} s")
            if fresh is None:
                return
            cached = page.load()
            check(cached is not None, "first frame again, from the cache")
            print(f"first frame: {fresh:.2f} s with a fresh profile, "
                  f"{cached:.2f} s from the cache", flush=True)
            check(browser.evaluate("document.title") == CAPTION, "the title is the caption")
            check(browser.evaluate("document.documentElement.lang") == "fr", "lang is fr")
            check(tuple(page.size) == (646, 393), f"the window is 646 × 393 ({page.size})")
            check_plan(page, trace)
            check_keys(page)
            check_tab_order(page)
            check_context_menu(page)
            check_refusal(page)
            check_stop(page)
            requests = [r["request"]["url"] for r in browser.events("Network.requestWillBeSent")]
            foreign = [u for u in requests
                       if not (u.startswith(origin + "/") or u.startswith(("data:", "blob:")))]
            check(requests and not foreign,
                  f"no request leaves {origin} ({len(requests)} requests; foreign: {foreign})")
        finally:
            browser.close()
    finally:
        server.terminate()
        server.wait(timeout=chromium_cdp.LIMIT)


def check_plan(page, trace):
    for index, text in enumerate(PLAN):
        page.replace_field(index, text)
    plan = "|".join(PLAN)
    cycle = trace_states(trace, [f"appliquer {plan}", "battement 40"])
    expected = collapsed(cycle)
    page.click(APPLIQUER)
    seen = page.observe(13)
    one_cycle = len(collapsed(trace_states(trace, [f"appliquer {plan}", "battement 9"])))
    check(len(seen) >= one_cycle and follows(seen, expected),
          f"the lamps follow carrefour-trace through a cycle of {plan}:\n"
          f"  seen     {seen}\n  expected {expected[:max(len(seen), one_cycle)]}")

    page.click(PANNE)
    seen = page.observe(5)
    # The flashing starts from wherever the cycle was: one of the trace's runs matches.
    runs = [collapsed(trace_states(trace, [f"appliquer {plan}", f"battement {k}", "panne",
                                           "battement 6"])[k + 1:]) for k in range(1, 12)]
    check(len(seen) >= 3 and any(follows(seen, r) for r in runs),
          f"the lamps flash as carrefour-trace says after « Panne ! »: {seen}")


def follows(seen, expected):
    """Whether `seen` is `expected` from its start, or from its second state: the state a
    press shows lasts only until the next tick, which may come before the next sample."""
    return bool(seen) and any(seen == expected[skip:skip + len(seen)] for skip in (0, 1))


def check_keys(page):
    browser = page.browser
    field = VALEUR_BOX[1]
    starts = lambda: browser.evaluate("window.__carrefour.starts")  # noqa: E731
    # The field unfocused, as it is: then the same after a refused letter.
    page.click(VALEUR[1])
    browser.tab()
    settle(page.focused_field, 2)
    before = page.region(field)
    started = starts()
    browser.tab(backwards=True)
    settle(page.focused_field, 1)
    browser.type_text("a")
    after_letter = settle(starts, started + 1, limit=5)
    browser.tab()
    settle(page.focused_field, 2)
    check(page.region(field) == before, "a letter changes nothing in the field")
    check(after_letter == started + 1, f"a letter starts one tone ({after_letter - started})")
    browser.tab(backwards=True)
    settle(page.focused_field, 1)
    browser.type_text("7")
    browser.tab()
    settle(page.focused_field, 2)
    typed = settle(lambda: page.region(field) != before, True)
    after_digit = starts()
    check(typed, "a digit is typed")
    check(after_digit == after_letter, f"a digit starts no tone ({after_digit - after_letter})")


def check_tab_order(page):
    browser = page.browser
    page.click(VALEUR[0])
    # Valeur(0), Valeur(1), Valeur(2), Arret, Go(0), Valeur(3), Vorpel, Go(1), and round.
    expected = [0, 1, 2, None, None, 3, None, None, 0]
    seen = [settle(page.focused_field, expected[0])]
    for wanted in expected[1:]:
        browser.tab()
        seen.append(settle(page.focused_field, wanted, limit=3))
    check(seen == expected, f"Tab follows the design's order: {seen}")


def check_context_menu(page):
    """Run while the yellows flash: only the lamps change by themselves then."""
    before = page.shot()
    masked = set()
    for _, lx, ly, _ in page.lamps:
        masked.update((x, y) for x in range(lx - 10, lx + 11) for y in range(ly - 10, ly + 11))
    for bx, by, bw, bh in VALEUR_BOX:
        masked.update((x, y) for x in range(bx - 3, bx + bw + 3) for y in range(by - 3, by + bh + 3))

    def extent():
        """What changed, but for the lamps and the fields' focus frames: x, y, width, height."""
        menu = page.shot()
        changed = [(x, y) for y in range(menu.height) for x in range(menu.width)
                   if (x, y) not in masked and menu.pixel(x, y) != before.pixel(x, y)]
        if not changed:
            return 0, 0, 0, 0
        xs = [x for x, _ in changed]
        ys = [y for _, y in changed]
        return min(xs), min(ys), max(xs) - min(xs) + 1, max(ys) - min(ys) + 1

    page.click(VALEUR[2], button="right")
    drawn = settle(lambda: extent()[3] > 120, True)
    time.sleep(0.2)
    left, top, width, height = extent() if drawn else (0, 0, 0, 0)
    opened = check(width > 100 and height > 120,
                   f"the fields' context menu opens ({width} × {height} pixels)")
    if opened:
        # Read by OCR as the Windows test reads it: the seven French texts, no English one.
        with tempfile.TemporaryDirectory() as work:
            picture = os.path.join(work, "menu.png")
            with open(picture, "wb") as out:
                out.write(page.browser.screenshot(page.left + left, page.top + top,
                                                  width, height))
            reading = subprocess.run([sys.executable, READ_MENU, picture, work],
                                     capture_output=True, text=True)
        check(reading.returncode == 0,
              "the context menu is Qt's French one: "
              + (reading.stdout.strip().splitlines() or [""])[-1])
    page.browser.key("Escape", "Escape", 27)
    time.sleep(0.3)


def check_refusal(page):
    # The fields take four digits: with these, the cycle would pass 32 767 s, and the
    # message names « Jaune ».
    page.replace_field(0, "9999")
    page.replace_field(1, "9999")
    before = page.shot()
    page.click(APPLIQUER)
    centre = (200, 150, 240, 90)
    shown = settle(lambda: page.region(centre) != page.region(centre, before), True)
    check(shown, "a plan that does not fit shows the refusal message over the window")
    page.browser.key("Enter", "Enter", 13, text="\r")
    check(settle(page.focused_field, 1) == 1, "closing the message puts the focus in « Jaune »")


def check_stop(page):
    browser = page.browser
    draws = browser.evaluate("window.__carrefour.draws")
    time.sleep(2.5)
    running = browser.evaluate("window.__carrefour.draws") - draws
    page.click(ARRET)
    notice = browser.wait_for("!document.getElementById('arret').hidden", limit=10)
    check(bool(notice), "« Arrêt » shows the notice")
    check(browser.evaluate("document.getElementById('arret').innerText").startswith(
        "Le programme est arrêté."), "the notice reads « Le programme est arrêté. »")
    check(browser.evaluate("getComputedStyle(document.getElementById('canvas')).visibility")
          == "hidden", "the window is gone")
    time.sleep(0.5)
    draws = browser.evaluate("window.__carrefour.draws")
    time.sleep(2.5)
    stopped = browser.evaluate("window.__carrefour.draws") - draws
    check(running > 0 and stopped == 0,
          f"the timer stops: {running} draws in 2.5 s before, {stopped} after")
    button = browser.evaluate(
        "(() => { const b = document.querySelector('#arret button');"
        " const r = b.getBoundingClientRect(); return [b.innerText, r.x + r.width / 2,"
        " r.y + r.height / 2]; })()")
    check(button[0] == "Recommencer", "the notice offers « Recommencer »")
    browser.evaluate("window.__carrefour.firstDraw = null")
    browser.click(button[1], button[2])
    check(bool(browser.wait_for("window.__carrefour && window.__carrefour.firstDraw",
                                limit=FIRST_FRAME_LIMIT)),
          "« Recommencer » starts the program again")


SKIPPED = 77


def main():
    if len(sys.argv) != 5:
        print(__doc__, file=sys.stderr)
        return 2
    web_sh, trace, points, site = sys.argv[1:]
    if not os.path.isfile(os.path.join(site, "index.html")):
        if os.environ.get("CARREFOUR_WEB_REQUIRED") == "1":
            print(f"page_test: FAIL: no page in {site}: scripts/web.sh makes it", file=sys.stderr)
            return 1
        print(f"page_test: skipped: no page in {site} (scripts/web.sh makes it)")
        return SKIPPED
    run(web_sh, trace, points)
    if failures:
        print(f"page_test: {len(failures)} check(s) failed", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())

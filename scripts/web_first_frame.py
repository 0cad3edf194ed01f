#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Équipe Carrefour
# SPDX-License-Identifier: MIT
"""Measures how soon the web page draws its window: serves SITE on 127.0.0.1 and, RUNS times,
opens the page in headless Chromium on a fresh profile, then again from that profile's cache,
timing each from navigation to the first WebGL draw. Prints each run and the medians.

Usage: web_first_frame.py SITE [RUNS]   (RUNS: 5 unless given)
"""

import os
import statistics
import subprocess
import sys

import chromium_cdp

HERE = os.path.dirname(os.path.abspath(__file__))
# Before the page's own scripts: the time of the first WebGL draw call.
PROBE = """
window.__firstDraw = null;
for (const type of [window.WebGLRenderingContext, window.WebGL2RenderingContext]) {
  if (!type) continue;
  for (const name of ["drawArrays", "drawElements"]) {
    const draw = type.prototype[name];
    type.prototype[name] = function (...args) {
      if (window.__firstDraw === null) window.__firstDraw = performance.now();
      return draw.apply(this, args);
    };
  }
}
"""


def first_frame(browser, url):
    # The page being left must not answer for the one coming.
    browser.evaluate("window.__firstDraw = null")
    browser.send("Page.navigate", url=url)
    drawn = browser.wait_for("window.__firstDraw", limit=chromium_cdp.LIMIT, interval=0.01)
    if not drawn:
        raise chromium_cdp.BrowserError("the page drew nothing")
    return drawn / 1000


def main():
    if len(sys.argv) not in (2, 3):
        print(__doc__, file=sys.stderr)
        return 2
    site, runs = sys.argv[1], int(sys.argv[2]) if len(sys.argv) == 3 else 5
    server = subprocess.Popen([sys.executable, os.path.join(HERE, "serve_web.py"), site],
                              stdout=subprocess.PIPE, text=True)
    fresh, cached = [], []
    try:
        url = server.stdout.readline().strip()
        for run in range(runs):
            browser = chromium_cdp.Browser()
            try:
                browser.send("Page.enable")
                browser.send("Page.addScriptToEvaluateOnNewDocument", source=PROBE)
                fresh.append(first_frame(browser, url))
                cached.append(first_frame(browser, url))
            finally:
                browser.close()
            print(f"run {run + 1}: {fresh[-1]:.2f} s fresh, {cached[-1]:.2f} s cached", flush=True)
    finally:
        server.terminate()
        server.wait(timeout=chromium_cdp.LIMIT)
    print(f"median: {statistics.median(fresh):.2f} s with a fresh profile, "
          f"{statistics.median(cached):.2f} s from the cache")
    return 0


if __name__ == "__main__":
    sys.exit(main())

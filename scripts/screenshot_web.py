#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Équipe Carrefour
# SPDX-License-Identifier: MIT
"""Serves SITE on 127.0.0.1, opens its page in headless Chromium and writes OUTPUT, a PNG of
the window (the caption bar and the client area) two seconds after its first frame.

Usage: screenshot_web.py SITE OUTPUT
"""

import os
import subprocess
import sys
import time

import chromium_cdp

HERE = os.path.dirname(os.path.abspath(__file__))


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    site, output = sys.argv[1:]
    server = subprocess.Popen([sys.executable, os.path.join(HERE, "serve_web.py"), site],
                              stdout=subprocess.PIPE, text=True)
    try:
        url = server.stdout.readline().strip()
        browser = chromium_cdp.Browser()
        try:
            browser.send("Page.enable")
            browser.send("Page.navigate", url=url)
            if not browser.wait_for("(() => { const loading = document.getElementById("
                                    "'chargement'); return loading && loading.hidden; })()"):
                print("screenshot_web: the page did not start the program", file=sys.stderr)
                return 1
            # Long enough after the window shows for a tick of the timer or two.
            time.sleep(2)
            box = browser.evaluate(
                "(() => { const r = document.getElementById('fenetre').getBoundingClientRect();"
                " return [r.x, r.y, r.width, r.height]; })()")
            with open(output, "wb") as out:
                out.write(browser.screenshot(*box))
        finally:
            browser.close()
    finally:
        server.terminate()
        server.wait(timeout=chromium_cdp.LIMIT)
    return 0


if __name__ == "__main__":
    sys.exit(main())

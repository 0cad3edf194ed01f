# SPDX-FileCopyrightText: 2026 Équipe Carrefour
# SPDX-License-Identifier: MIT
"""Headless Chromium driven over the DevTools protocol (Debian's chromium and
python3-websocket), for the web page's test and its screenshot: start a browser on a
profile of its own, open a page, run scripts in it, press keys and click, and read
its pixels from screenshots.

WebGL is drawn in software (SwiftShader), so that no graphics card is needed; the
sandbox is turned off only when running as root, where Chromium refuses it.
"""

import base64
import json
import os
import re
import shutil
import struct
import subprocess
import tempfile
import time
import urllib.request
import zlib

import websocket

LIMIT = 30  # seconds allowed to the browser for anything it is asked


class BrowserError(Exception):
    pass


def chromium_binary():
    for name in ("chromium", "chromium-browser"):
        path = shutil.which(name)
        if path:
            return path
    raise BrowserError("chromium is missing: scripts/deps.sh test installs it")


class Image:
    """A decoded screenshot: width, height and RGB pixels."""

    def __init__(self, width, height, rows):
        self.width, self.height, self._rows = width, height, rows

    def pixel(self, x, y):
        row = self._rows[y]
        return row[3 * x], row[3 * x + 1], row[3 * x + 2]


def decode_png(data):
    """Decodes an 8-bit, non-interlaced RGB or RGBA PNG, as Chromium writes them."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise BrowserError("the screenshot is not a PNG")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        chunk = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", chunk)
        elif kind == b"IDAT":
            idat += chunk
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace != 0:
        raise BrowserError(f"unexpected PNG format: depth {depth}, colour type {colour}")
    channels = 3 if colour == 2 else 4
    stride = width * channels
    raw = zlib.decompress(idat)
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                pred = left if pa <= pb and pa <= pc else up if pb <= pc else corner
                line[i] = (line[i] + pred) & 0xFF
        previous = line
        if channels == 4:
            line = bytearray(b for i, b in enumerate(line) if i % 4 != 3)
        rows.append(bytes(line))
    return Image(width, height, rows)


class Browser:
    """One headless Chromium with one page, on a fresh profile removed at close()."""

    def __init__(self, width=900, height=600, scale=1):
        self._profile = tempfile.mkdtemp(prefix="carrefour-chromium-")
        arguments = [
            chromium_binary(), "--headless=new", "--remote-debugging-port=0",
            f"--user-data-dir={self._profile}", f"--window-size={width},{height}",
            f"--force-device-scale-factor={scale}",
            "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
            "--no-first-run", "--no-default-browser-check", "--disable-extensions",
            "--disable-background-networking", "--disable-component-update",
            "--disable-sync", "--mute-audio", "about:blank",
        ]
        if os.geteuid() == 0:
            arguments.insert(1, "--no-sandbox")
        # Chromium leaves files in the temporary folder: in one inside the profile, removed with it.
        scratch = os.path.join(self._profile, "tmp")
        os.mkdir(scratch)
        self._process = subprocess.Popen(arguments, stdout=subprocess.DEVNULL,
                                         stderr=subprocess.PIPE, text=True,
                                         env={**os.environ, "TMPDIR": scratch})
        self._events, self._next_id, self._socket = [], 1, None
        try:
            port = self._devtools_port()
            self._socket = websocket.create_connection(self._page_socket(port), timeout=LIMIT)
        except Exception:
            self.close()
            raise

    def _devtools_port(self):
        deadline = time.monotonic() + LIMIT
        while time.monotonic() < deadline:
            line = self._process.stderr.readline()
            if not line:
                raise BrowserError("chromium ended before it opened its DevTools port")
            found = re.search(r"DevTools listening on ws://127\.0\.0\.1:(\d+)/", line)
            if found:
                return int(found.group(1))
        raise BrowserError("chromium did not open its DevTools port")

    @staticmethod
    def _page_socket(port):
        deadline = time.monotonic() + LIMIT
        while time.monotonic() < deadline:
            with urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list",
                                        timeout=LIMIT) as answer:
                for target in json.load(answer):
                    if target.get("type") == "page":
                        return target["webSocketDebuggerUrl"]
            time.sleep(0.1)
        raise BrowserError("chromium shows no page")

    def close(self):
        if self._socket is not None:
            self._socket.close()
        if self._process.poll() is None:
            self._process.terminate()
            try:
                self._process.wait(timeout=LIMIT)
            except subprocess.TimeoutExpired:
                self._process.kill()
                self._process.wait()
        self._process.stderr.close()
        shutil.rmtree(self._profile, ignore_errors=True)

    def send(self, method, **params):
        """Sends one command and returns its result; events met meanwhile are kept."""
        ident = self._next_id
        self._next_id += 1
        self._socket.send(json.dumps({"id": ident, "method": method, "params": params}))
        while True:
            message = json.loads(self._socket.recv())
            if message.get("id") == ident:
                if "error" in message:
                    raise BrowserError(f"{method}: {message['error']}")
                return message.get("result", {})
            if "method" in message:
                self._events.append(message)

    def events(self, method):
        """The parameters of every event of that kind received so far."""
        return [event["params"] for event in self._events if event["method"] == method]

    def evaluate(self, expression):
        result = self.send("Runtime.evaluate", expression=expression, returnByValue=True,
                           awaitPromise=True)
        if "exceptionDetails" in result:
            raise BrowserError(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    def wait_for(self, expression, limit=LIMIT, interval=0.05):
        """Evaluates `expression` until it is truthy and returns it; None past `limit`."""
        deadline = time.monotonic() + limit
        while time.monotonic() < deadline:
            value = self.evaluate(expression)
            if value:
                return value
            time.sleep(interval)
        return None

    def screenshot(self, x, y, width, height, scale=1):
        """The page's pixels in that rectangle of CSS pixels, at `scale` pixels to one."""
        result = self.send("Page.captureScreenshot", format="png", captureBeyondViewport=False,
                           clip={"x": x, "y": y, "width": width, "height": height,
                                 "scale": scale})
        return base64.b64decode(result["data"])

    def pixels(self, x, y, width, height):
        return decode_png(self.screenshot(x, y, width, height))

    def click(self, x, y, button="left"):
        self.send("Input.dispatchMouseEvent", type="mouseMoved", x=x, y=y)
        for kind in ("mousePressed", "mouseReleased"):
            self.send("Input.dispatchMouseEvent", type=kind, x=x, y=y, button=button,
                      clickCount=1)

    def key(self, key, code, key_code, text="", modifiers=0):
        down = {"type": "keyDown", "key": key, "code": code, "windowsVirtualKeyCode": key_code,
                "nativeVirtualKeyCode": key_code, "modifiers": modifiers}
        if text:
            down["text"] = text
            down["unmodifiedText"] = text
        self.send("Input.dispatchKeyEvent", **down)
        self.send("Input.dispatchKeyEvent", type="keyUp", key=key, code=code,
                  windowsVirtualKeyCode=key_code, nativeVirtualKeyCode=key_code,
                  modifiers=modifiers)

    def type_text(self, text):
        for character in text:
            if character.isdigit():
                self.key(character, f"Digit{character}", ord(character), character)
            else:
                self.key(character, f"Key{character.upper()}", ord(character.upper()), character)

    def tab(self, backwards=False):
        self.key("Tab", "Tab", 9, modifiers=8 if backwards else 0)

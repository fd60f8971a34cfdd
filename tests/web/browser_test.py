#!/usr/bin/env python3
"""The browser build in headless Chromium, driven by the game's own replays.

  tests/web/browser_test.py [--web build/web] [--desktop build/release/app/glamface]

1. The look replay (docs/look.replay) and the main menu's (docs/sheet/screen-menu.replay)
   in the page draw what the desktop binary draws for them: the screenshots agree within a
   tolerance for the rasterisers' differences, band by band, so a blank, half-drawn or
   wrongly lettered picture fails.
2. A design saved in one visit (tests/web/save.replay) is still there after the page is
   loaded again in the same browser profile: the data folder is found in IndexedDB at the
   start and the saved-designs list loads it (tests/web/keep.replay).
3. Played by hand, through the browser's own events (Chromium's DevTools protocol) at a
   density of 2: the lipstick key, then a drag along the lips with the mouse, and in
   another run with a finger, paints them.

The page posts each run's results to web/serve.py (its &post=1); nothing here waits on
the clock beyond a generous limit per run, after which the run fails.
Prints "N passed, N failed" and exits 1 when a check failed.
"""
import argparse
import base64
import json
import os
import shutil
import signal
import socket
import urllib.request
import struct
import subprocess
import sys
import tempfile
import time
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
RUN_LIMIT = 600  # seconds for one page run on a loaded machine; only a hang gets there


def read_png(data):
    """(width, height, rows of RGBA bytes) of an 8-bit RGB or RGBA PNG, not interlaced."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    pos, idat, w = 8, b"", 0
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        pos += 12 + n
        if kind == b"IHDR":
            w, h, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour not in (2, 6) or interlace:
                raise ValueError("unsupported PNG (depth %d, colour %d)" % (depth, colour))
            bpp = 4 if colour == 6 else 3
        elif kind == b"IDAT":
            idat += body
    raw = zlib.decompress(idat)
    stride = w * bpp
    rows, prev = [], bytearray(stride)
    for y in range(h):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        prev = line
        if bpp == 3:
            line = bytearray(b for j in range(w) for b in (*line[3 * j:3 * j + 3], 255))
        rows.append(bytes(line))
    return w, h, rows


def shrink(img, k=3):
    """The picture with each k x k block averaged: edges smoothed differently by the two
    rasterisers' multisampling mostly cancel, a wrong glyph or a missing part does not."""
    w, h, rows = img
    out = []
    for y in range(h // k):
        src = rows[y * k:(y + 1) * k]
        line = bytearray()
        for x in range(w // k):
            for c in range(4):
                line.append(sum(r[(x * k + i) * 4 + c] for r in src for i in range(k)) // (k * k))
        out.append(bytes(line))
    return w // k, h // k, out


def compare(a, b, bands=16):
    """Per band of rows: the mean absolute difference of the colour channels and the share
    of pixels off by more than 48 in a channel."""
    (wa, ha, ra), (wb, hb, rb) = a, b
    if (wa, ha) != (wb, hb):
        return None
    out = []
    for k in range(bands):
        total, off, count = 0, 0, 0
        for y in range(ha * k // bands, ha * (k + 1) // bands):
            la, lb = ra[y], rb[y]
            for x in range(0, wa * 4, 4):
                d = max(abs(la[x] - lb[x]), abs(la[x + 1] - lb[x + 1]), abs(la[x + 2] - lb[x + 2]))
                total += abs(la[x] - lb[x]) + abs(la[x + 1] - lb[x + 1]) + abs(la[x + 2] - lb[x + 2])
                off += d > 48
                count += 1
        out.append((total / (3 * count), off / count))
    return out


def spread(img):
    """How many distinct colours (in steps of 16) the picture has: a blank one has one."""
    _, _, rows = img
    seen = set()
    for line in rows[::7]:
        for x in range(0, len(line), 28):
            seen.add((line[x] >> 4, line[x + 1] >> 4, line[x + 2] >> 4))
    return len(seen)


class DevTools:
    """The smallest client of Chromium's DevTools protocol: one page's WebSocket, text
    frames, calls answered in order."""

    def __init__(self, port, limit=60):
        start = time.monotonic()
        while True:
            try:
                with urllib.request.urlopen("http://127.0.0.1:%d/json/list" % port) as r:
                    pages = [t for t in json.load(r) if t.get("type") == "page"]
                if pages:
                    break
            except OSError:
                pass
            if time.monotonic() - start > limit:
                raise RuntimeError("no page in Chromium's DevTools")
            time.sleep(0.2)
        path = pages[0]["webSocketDebuggerUrl"].split(str(port), 1)[1]
        self.sock = socket.create_connection(("127.0.0.1", port), timeout=limit)
        key = base64.b64encode(os.urandom(16)).decode()
        self.sock.sendall(("GET %s HTTP/1.1\r\nHost: 127.0.0.1:%d\r\nUpgrade: websocket\r\n"
                           "Connection: Upgrade\r\nSec-WebSocket-Key: %s\r\n"
                           "Sec-WebSocket-Version: 13\r\n\r\n" % (path, port, key)).encode())
        reply = b""
        while b"\r\n\r\n" not in reply:
            reply += self.sock.recv(4096)
        if b" 101 " not in reply.split(b"\r\n", 1)[0]:
            raise RuntimeError("DevTools refused the WebSocket")
        self.rest = reply.split(b"\r\n\r\n", 1)[1]
        self.next = 0

    def _recv(self, n):
        while len(self.rest) < n:
            chunk = self.sock.recv(1 << 16)
            if not chunk:
                raise RuntimeError("DevTools closed the WebSocket")
            self.rest += chunk
        out, self.rest = self.rest[:n], self.rest[n:]
        return out

    def _frame(self):
        head = self._recv(2)
        n = head[1] & 127
        if n == 126:
            n = struct.unpack(">H", self._recv(2))[0]
        elif n == 127:
            n = struct.unpack(">Q", self._recv(8))[0]
        return head[0] & 15, self._recv(n)

    def call(self, method, **params):
        self.next += 1
        body = json.dumps({"id": self.next, "method": method, "params": params}).encode()
        mask = os.urandom(4)
        n = len(body)
        head = bytes([0x81]) + (bytes([0x80 | n]) if n < 126 else
                                bytes([0x80 | 126]) + struct.pack(">H", n) if n < 65536 else
                                bytes([0x80 | 127]) + struct.pack(">Q", n))
        self.sock.sendall(head + mask + bytes(b ^ mask[i % 4] for i, b in enumerate(body)))
        while True:
            op, data = self._frame()
            if op != 1:
                continue
            msg = json.loads(data)
            if msg.get("id") == self.next:
                if "error" in msg:
                    raise RuntimeError("%s: %s" % (method, msg["error"]))
                return msg.get("result", {})

    def evaluate(self, expression):
        r = self.call("Runtime.evaluate", expression=expression, returnByValue=True)
        return r.get("result", {}).get("value")

    def close(self):
        self.sock.close()


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Page:
    """web/serve.py over the build and one headless Chromium per run."""

    def __init__(self, web, work):
        self.work = work
        self.results = os.path.join(work, "results")
        port_file = os.path.join(work, "port")
        env = dict(os.environ, GLAM_SERVE_QUIET="1")
        self.server = subprocess.Popen(
            [sys.executable, os.path.join(ROOT, "web", "serve.py"), web, "--port", "0",
             "--port-file", port_file, "--results", self.results],
            env=env, start_new_session=True)
        for _ in range(200):
            if os.path.exists(port_file):
                break
            time.sleep(0.05)
        with open(port_file) as f:
            self.port = int(f.read())
        self.count = 0

    def run(self, query, profile, hands=None):
        """Opens index.html?query in Chromium with the profile folder; the posted result.
        hands(devtools), when given, plays the page through Chromium's DevTools first."""
        self.count += 1
        want = os.path.join(self.results, "result-%d.json" % self.count)
        url = "http://127.0.0.1:%d/index.html?%s&post=1" % (self.port, query)
        debug = free_port()
        chrome = subprocess.Popen(
            ["chromium", "--headless=new", "--use-gl=angle", "--use-angle=swiftshader",
             "--enable-unsafe-swiftshader", "--no-sandbox", "--no-first-run",
             "--disable-gpu-sandbox", "--user-data-dir=" + profile, "--window-size=540,960",
             "--remote-debugging-port=%d" % debug, url],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
        try:
            if hands:
                tools = DevTools(debug)
                try:
                    hands(tools)
                finally:
                    tools.close()
            start = time.monotonic()
            while not os.path.exists(want):
                if chrome.poll() is not None:
                    raise RuntimeError("Chromium ended (status %d) before the page's result"
                                       % chrome.returncode)
                if time.monotonic() - start > RUN_LIMIT:
                    raise RuntimeError("no result from the page within %d s" % RUN_LIMIT)
                time.sleep(0.2)
            with open(want) as f:
                return json.load(f)
        finally:
            os.killpg(chrome.pid, signal.SIGTERM)
            try:
                chrome.wait(20)
            except subprocess.TimeoutExpired:
                os.killpg(chrome.pid, signal.SIGKILL)
                chrome.wait()

    def close(self):
        os.killpg(self.server.pid, signal.SIGTERM)
        self.server.wait()


def main():
    p = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    p.add_argument("--web", default=os.path.join(ROOT, "build", "web"))
    p.add_argument("--desktop", default=os.path.join(ROOT, "build", "release", "app", "glamface"))
    p.add_argument("--keep", help="leave the pictures and results in this folder")
    a = p.parse_args()
    # A stop from outside (a CI time-out) still ends the server and the browser.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
    work = a.keep or tempfile.mkdtemp(prefix="glam-web-test.")
    os.makedirs(work, exist_ok=True)
    passed, failed = [], []

    def check(name, ok, why=""):
        (passed if ok else failed).append(name)
        print(("ok    " if ok else "FAIL  ") + name + ("" if ok else ": " + why), flush=True)

    page = Page(a.web, work)
    try:
        # 1. Replays drawn by the page and by the desktop binary: the painted look, and the
        # main menu (text over the whole view).
        env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
        env.pop("DISPLAY", None)
        for name, replay in (("look", "docs/look.replay"),
                             ("screen-menu", "docs/sheet/screen-menu.replay")):
            desk_png = os.path.join(work, name + "-desktop.png")
            subprocess.run([a.desktop, "--data-dir", os.path.join(work, name + "-data"),
                            "--replay", os.path.join(ROOT, replay), "--screenshot", desk_png],
                           env=env, check=True)
            r = page.run("replay=%s&size=540x960" % name, os.path.join(work, "profile-" + name))
            check(name + ": the replay ends well in the page", r["status"] == 0 and r["screenshot"],
                  "status %s\n%s" % (r["status"], r["log"][-2000:]))
            if not r["screenshot"]:
                continue
            web_png = base64.b64decode(r["screenshot"])
            with open(os.path.join(work, name + "-browser.png"), "wb") as f:
                f.write(web_png)
            with open(desk_png, "rb") as f:
                desk = read_png(f.read())
            web = read_png(web_png)
            check(name + ": the page's picture has the desktop's size", web[:2] == desk[:2],
                  "%dx%d against %dx%d" % (web[0], web[1], desk[0], desk[1]))
            check(name + ": the page's picture is not blank", spread(web) > 40,
                  "%d colours" % spread(web))
            if web[:2] != desk[:2]:
                continue
            bands = compare(shrink(desk), shrink(web))
            print("      bands (mean difference, share off by > 48): " +
                  " ".join("%.2f/%.3f" % b for b in bands))
            # Measured: below 3.5 and 0.03 in every band (the eyes' band is the most
            # different); glyphs drawn from the wrong place in the atlas gave 0.049.
            check(name + ": every band of the page's picture is the desktop's",
                  all(m < 4 and off < 0.04 for m, off in bands),
                  "worst band %.2f mean, %.3f off" % max(bands, key=lambda b: b[1]))

        # 2. A design kept across a reload of the page.
        profile = os.path.join(work, "profile-keep")
        saved = page.run("replay=save&size=540x960", profile)
        check("the save replay ends well in the page", saved["status"] == 0,
              saved["log"][-2000:])
        check("the saved design is in the data folder",
              "Save/XML/SavedItems.xml" in saved["dataAtEnd"] and "GreenTex2.png" in saved["dataAtEnd"],
              ", ".join(sorted(saved["dataAtEnd"])))
        kept = page.run("replay=keep&size=540x960&verbose=1", profile)
        check("the reloaded page finds the design in the browser's storage",
              all(f in kept["dataAtStart"]
                  for f in ("Save/XML/SavedItems.xml", "GreenTex2.png", "prefs.xml")),
              ", ".join(sorted(kept["dataAtStart"])))
        check("the reloaded page loads the saved design", kept["status"] == 0 and
              "Klikno na Load 2" in kept["log"] and "[error]" not in kept["log"],
              kept["log"][-2000:])
        # 3. By hand, on a page of a phone's density: the lipstick key, then a drag along
        # the lower lip once the camera has framed the lips, with the mouse and with a finger.
        def play(tools, finger):
            tools.call("Emulation.setDeviceMetricsOverride", width=540, height=960,
                       deviceScaleFactor=2, mobile=False)
            def frames():
                return tools.evaluate("(window.Module && Module.glamFrames) || 0")

            def wait(more, seconds):
                # At least `more` frames and `seconds` of the game's clock (which follows the
                # wall clock in a run without a replay), however slow the frames come.
                start, first = time.monotonic(), frames()
                while frames() < first + more or time.monotonic() - start < seconds:
                    if time.monotonic() - start > RUN_LIMIT:
                        raise RuntimeError("the game stopped at frame %d" % frames())
                    time.sleep(0.1)

            wait(60, 2)  # the game scene built, the main menu faded in
            for kind in ("keyDown", "keyUp"):
                tools.call("Input.dispatchKeyEvent", type=kind, key="1", code="Digit1",
                           windowsVirtualKeyCode=49, text="1" if kind == "keyDown" else "")
            wait(60, 3)  # the camera's glide to the lips (2 s)

            def touch(kind, x):
                points = [] if kind == "touchEnd" else [{"x": x, "y": 438, "id": 1}]
                tools.call("Input.dispatchTouchEvent", type=kind, touchPoints=points)

            def mouse(kind, x):
                tools.call("Input.dispatchMouseEvent", type=kind, x=x, y=438, button="left",
                           buttons=0 if kind == "mouseReleased" else 1, clickCount=1)
            press = touch if finger else mouse
            names = ("touchStart", "touchMove", "touchEnd") if finger else (
                "mousePressed", "mouseMoved", "mouseReleased")
            press(names[0], 170)
            for i in range(1, 23):
                press(names[1], 170 + 5 * i)
                wait(1, 0)
            press(names[2], 280)
            wait(5, 0)
            with open(os.path.join(work, "hands-%s.png" % ("finger" if finger else "mouse")),
                      "wb") as f:
                f.write(base64.b64decode(tools.call("Page.captureScreenshot")["data"]))
            tools.evaluate("Module._glam_web_quit()")

        for finger in (False, True):
            how = "by hand (%s)" % ("a finger" if finger else "the mouse")
            hand = page.run("dump=1", os.path.join(work, "profile-hands-%d" % finger),
                            lambda tools: play(tools, finger))
            check(how + ": the run ends well", hand["status"] == 0, hand["log"][-2000:])
            check(how + ": the canvas has the page's density",
                  (hand["size"]["w"], hand["size"]["h"]) == (1080, 1920), str(hand["size"]))
            ui = json.loads(hand["ui"] or "{}")
            lit = {o["path"] for o in ui.get("objects", []) if o.get("activeInHierarchy")}
            check(how + ": the lipstick key opened the desk", "Canvas/BuildMode2" in lit,
                  "open: " + ", ".join(sorted(p for p in lit if p.count("/") == 1)))
            green = hand.get("canvases", {}).get("GreenTex.png")
            painted = 0
            if green:
                _, _, rows = read_png(base64.b64decode(green))
                painted = sum(1 for r in rows for x in range(3, len(r), 4) if r[x])
            check(how + ": the drag painted the lips", painted > 100,
                  "%d texels of the lips' canvas painted" % painted)
    finally:
        page.close()
        if not a.keep:
            shutil.rmtree(work, ignore_errors=True)
    print("%d passed, %d failed" % (len(passed), len(failed)))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())

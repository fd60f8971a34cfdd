#!/usr/bin/env python3
"""Serves the browser build on this machine only (127.0.0.1), with the right types for
WebAssembly. With --results DIR, a page opened with &post=1 sends its run's results
(POST /results: JSON) and they are kept in DIR as result-N.json, numbered in arrival
order; --quit-after N stops the server once N have arrived (tests)."""
import argparse
import functools
import http.server
import json
import os
import sys
import threading


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".data": "application/octet-stream",
        ".js": "text/javascript",
        ".replay": "text/plain; charset=utf-8",
    }
    results = None
    received = 0
    lock = threading.Lock()
    done = threading.Event()
    quit_after = 0

    def end_headers(self):
        # A fresh build is what a reload shows.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def do_POST(self):
        if self.path.split("?")[0] != "/results" or not Handler.results:
            self.send_error(404)
            return
        length = int(self.headers.get("Content-Length", "0"))
        if length <= 0 or length > 64 << 20:
            self.send_error(413)
            return
        body = self.rfile.read(length)
        try:
            json.loads(body)
        except ValueError:
            self.send_error(400)
            return
        with Handler.lock:
            Handler.received += 1
            n = Handler.received
        path = os.path.join(Handler.results, "result-%d.json" % n)
        with open(path + ".tmp", "wb") as f:
            f.write(body)
        os.replace(path + ".tmp", path)
        self.send_response(204)
        self.end_headers()
        if Handler.quit_after and n >= Handler.quit_after:
            Handler.done.set()

    def log_message(self, fmt, *args):
        if os.environ.get("GLAM_SERVE_QUIET") != "1":
            super().log_message(fmt, *args)


def main():
    p = argparse.ArgumentParser(description=__doc__)
    p.add_argument("folder")
    p.add_argument("--port", type=int, default=8080)
    p.add_argument("--results")
    p.add_argument("--quit-after", type=int, default=0)
    p.add_argument("--port-file", help="write the port listened on here (with --port 0)")
    a = p.parse_args()
    if a.results:
        os.makedirs(a.results, exist_ok=True)
        Handler.results = a.results
    Handler.quit_after = a.quit_after
    server = http.server.ThreadingHTTPServer(
        ("127.0.0.1", a.port), functools.partial(Handler, directory=a.folder))
    port = server.server_address[1]
    if a.port_file:
        with open(a.port_file + ".tmp", "w") as f:
            f.write("%d\n" % port)
        os.replace(a.port_file + ".tmp", a.port_file)
    print("Serving %s on http://127.0.0.1:%d/" % (a.folder, port), file=sys.stderr, flush=True)
    thread = threading.Thread(target=server.serve_forever, daemon=True)
    thread.start()
    try:
        if a.quit_after:
            Handler.done.wait()
        else:
            thread.join()
    except KeyboardInterrupt:
        pass
    server.shutdown()


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Serves a folder on 127.0.0.1 with the headers a page in a browser needs.

Usage: web_serve.py FOLDER PORT [--shared]

Every answer says the page is cross-origin isolated (Cross-Origin-Opener-Policy
same-origin, Cross-Origin-Embedder-Policy require-corp), which a page with
threads (SharedArrayBuffer) must be, and carries a
Cross-Origin-Resource-Policy. With --shared the files are for pages of other
origins (the demo catalogue a page fetches): CORS allows any origin and the
resource policy is cross-origin; without it, same-origin. Nothing is cached,
so a rebuilt page is what the browser loads.
"""

import functools
import http.server
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript", ".data": "application/octet-stream",
                      ".json": "application/json", ".jsonl": "application/json"}

    def __init__(self, *args, shared=False, **kwargs):
        self.shared = shared
        super().__init__(*args, **kwargs)

    def end_headers(self):
        self.send_header("Cross-Origin-Opener-Policy", "same-origin")
        self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        self.send_header("Cross-Origin-Resource-Policy", "cross-origin" if self.shared else "same-origin")
        if self.shared:
            self.send_header("Access-Control-Allow-Origin", "*")
        self.send_header("Cache-Control", "no-store")
        super().end_headers()

    def do_OPTIONS(self):
        self.send_response(204)
        if self.shared:
            self.send_header("Access-Control-Allow-Methods", "GET, HEAD")
            self.send_header("Access-Control-Allow-Headers", "*")
        self.end_headers()

    def log_message(self, format, *args):
        pass


def main():
    args = [a for a in sys.argv[1:] if a != "--shared"]
    if len(args) != 2 or not args[1].isdigit():
        sys.exit(__doc__.split("\n\n")[1])
    folder, port = args[0], int(args[1])
    handler = functools.partial(Handler, directory=folder, shared="--shared" in sys.argv[1:])
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
    print(f"Serving {folder} at http://127.0.0.1:{port}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()

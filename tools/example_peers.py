#!/usr/bin/env python3
"""The peers docs/examples/network.lua talks to, on 127.0.0.1: an HTTP server whose /echo answers with the
request it got (request line, header lines in order, a blank line, the body) and the header "X-Reply: one",
and a WebSocket server that sends every message back as it came.

    python3 tools/example_peers.py [--http-port N] [--ws-port N] [--max-seconds S]

The ports default to the addresses the example falls back to (8080 and 8081); port 0 takes any free one. Once
both listen it prints the addresses as the example reads them from the environment:

    EXAMPLE_HTTP_URL=http://127.0.0.1:<port>
    EXAMPLE_WS_URL=ws://127.0.0.1:<port>

and serves until interrupted (Ctrl+C) or, with --max-seconds, until that many seconds have passed. Needs the
system's Python 3 with python3-websockets (test.sh and run.sh install it).
"""
import argparse
import asyncio
import http.server
import os
import sys
import threading


class EchoHandler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def answer(self, code, body, headers=()):
        self.send_response(code)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(body)

    def handle_any(self):
        length = int(self.headers.get("Content-Length") or 0)
        body = self.rfile.read(length) if length > 0 else b""
        if self.path.split("?", 1)[0] != "/echo":
            self.answer(404, b"only /echo is served here\n", [("Content-Type", "text/plain")])
            return
        text = "%s %s\n" % (self.command, self.path)
        for name, value in self.headers.items():
            text += "%s: %s\n" % (name, value)
        self.answer(200, text.encode() + b"\n" + body, [("Content-Type", "text/plain"), ("X-Reply", "one")])

    do_GET = do_POST = do_PUT = do_DELETE = do_HEAD = handle_any


class HttpServer(http.server.ThreadingHTTPServer):
    daemon_threads = True
    allow_reuse_address = True


def leave_after(seconds):
    timer = threading.Timer(seconds, lambda: os._exit(0))
    timer.daemon = True
    timer.start()


async def echo(ws):
    async for message in ws:
        await ws.send(message)


async def serve(http_server, ws_port):
    import websockets

    async with websockets.serve(echo, "127.0.0.1", ws_port, max_size=16 << 20) as server:
        port = next(iter(server.sockets)).getsockname()[1]
        print("EXAMPLE_HTTP_URL=http://127.0.0.1:%d" % http_server.server_address[1], flush=True)
        print("EXAMPLE_WS_URL=ws://127.0.0.1:%d" % port, flush=True)
        await asyncio.Future()


def main():
    parser = argparse.ArgumentParser(description="HTTP and WebSocket echo peers for docs/examples/network.lua")
    parser.add_argument("--http-port", type=int, default=8080)
    parser.add_argument("--ws-port", type=int, default=8081)
    parser.add_argument("--max-seconds", type=float, default=None)
    args = parser.parse_args()
    try:
        import websockets  # noqa: F401
    except ImportError:
        sys.exit("example_peers.py: the WebSocket peer needs python3-websockets (apt-get install python3-websockets)")
    if args.max_seconds is not None:
        leave_after(args.max_seconds)
    http_server = HttpServer(("127.0.0.1", args.http_port), EchoHandler)
    threading.Thread(target=http_server.serve_forever, daemon=True).start()
    try:
        asyncio.run(serve(http_server, args.ws_port))
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()

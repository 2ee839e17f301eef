#!/usr/bin/env python3
"""Local peers for the tests and benchmarks: an HTTP server (standard library), a WebSocket server
(python3-websockets) or a hostile WebSocket server that breaks the opening handshake or the framing on purpose
(raw sockets), on 127.0.0.1, optionally behind TLS with a self-signed certificate made for the run.

With --root, the HTTP server also serves the files under that folder as /files/<relative path>.

Prints "CERT <path>" (with --tls) and then "PORT <n>" on stdout, serves until its standard input ends (the
test process went) or --max-seconds pass, then exits.
"""
import argparse
import asyncio
import base64
import hashlib
import http.server
import os
import shutil
import socket
import socketserver
import ssl
import struct
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse
import zlib


def make_certificate(folder):
    cert = os.path.join(folder, "cert.pem")
    key = os.path.join(folder, "key.pem")
    subprocess.run(
        ["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", cert,
         "-days", "2", "-subj", "/CN=127.0.0.1",
         "-addext", "subjectAltName=IP:127.0.0.1,DNS:127.0.0.1,DNS:localhost"],
        check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return cert, key


TEMPORARY_FOLDERS = []
FILES_ROOT = None


def leave():
    for folder in TEMPORARY_FOLDERS:
        shutil.rmtree(folder, ignore_errors=True)
    os._exit(0)


def end_with_stdin(max_seconds):
    """The server goes when the test that started it goes, and never outlives max_seconds."""
    def watch():
        sys.stdin.read()
        leave()
    threading.Thread(target=watch, daemon=True).start()
    timer = threading.Timer(max_seconds, leave)
    timer.daemon = True
    timer.start()


class HttpHandler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def reply(self, code, body=b"", headers=(), reason=None):
        self.send_response(code, reason)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def read_body(self):
        length = int(self.headers.get("Content-Length") or 0)
        return self.rfile.read(length) if length > 0 else b""

    def handle_any(self):
        url = urllib.parse.urlsplit(self.path)
        query = urllib.parse.parse_qs(url.query)
        body = self.read_body()
        route = url.path
        if route == "/echo":
            # What arrived, as the client sent it: request line, header lines in order, a blank line, the body.
            text = "%s %s\n" % (self.command, self.path)
            for name, value in self.headers.items():
                text += "%s: %s\n" % (name, value)
            self.reply(200, text.encode() + b"\n" + body,
                       [("Content-Type", "text/plain"), ("X-Reply", "one"), ("X-Empty", "")])
        elif route == "/redirect":
            self.reply(302, b"", [("Location", "/echo?redirected")])
        elif route == "/redirect-loop":
            self.reply(302, b"", [("Location", "/redirect-loop")])
        elif route == "/redirect-ftp":
            self.reply(302, b"", [("Location", "ftp://127.0.0.1/file")])
        elif route == "/missing":
            self.reply(404, b"gone", reason="Not Found")
        elif route == "/stall":
            time.sleep(float(query.get("s", ["30"])[0]))
            self.reply(200, b"late")
        elif route == "/stall-body":
            # The headers and part of the body, then nothing for 30 s.
            self.send_response(200)
            self.send_header("Content-Length", "100")
            self.end_headers()
            self.wfile.write(b"part")
            self.wfile.flush()
            time.sleep(30)
        elif route == "/slow":
            time.sleep(int(query.get("ms", ["200"])[0]) / 1000.0)
            self.reply(200, b"slow")
        elif route.startswith("/file/") or route.startswith("/slow/"):
            # "payload:" and the rest of the path; /slow/ answers after 0.3 s.
            if route.startswith("/slow/"):
                time.sleep(0.3)
            self.reply(200, b"payload:" + route[6:].encode())
        elif route == "/to-file":
            self.reply(302, b"", [("Location", "file:///etc/hostname")])
        elif route == "/big":
            self.reply(200, b"x" * int(query.get("n", ["1024"])[0]))
        elif route == "/bytes":
            self.reply(200, b"\x00\xff")
        elif route == "/data.json":
            self.reply(200, b'{"a":1}', [("Content-Type", "application/json")])
        elif route == "/small":
            self.reply(200, b"ok")
        elif route == "/encoded":
            # The text in the first encoding the client accepts of gzip and deflate, else as it is; the
            # encoding used in X-Encoding.
            text = query.get("text", ["hello"])[0].encode() * 100
            accepted = self.headers.get("Accept-Encoding") or ""
            if "gzip" in accepted:
                packer = zlib.compressobj(wbits=31)
                self.reply(200, packer.compress(text) + packer.flush(),
                           [("Content-Encoding", "gzip"), ("X-Encoding", "gzip")])
            elif "deflate" in accepted:
                self.reply(200, zlib.compress(text), [("Content-Encoding", "deflate"), ("X-Encoding", "deflate")])
            else:
                self.reply(200, text, [("X-Encoding", "identity")])
        elif route.startswith("/files/") and FILES_ROOT:
            root = os.path.realpath(FILES_ROOT)
            path = os.path.realpath(os.path.join(root, urllib.parse.unquote(route[len("/files/"):])))
            if path.startswith(root + os.sep) and os.path.isfile(path):
                with open(path, "rb") as served:
                    self.reply(200, served.read())
            else:
                self.reply(404, b"no such file", reason="Not Found")
        elif route == "/set-cookie":
            cookies = [("Set-Cookie", "%s=%s; Path=/" % (name, values[0])) for name, values in sorted(query.items())]
            self.reply(200, b"set", cookies)
        else:
            self.reply(400, b"unknown route")

    do_GET = do_POST = do_PUT = do_DELETE = handle_any


class HttpServer(http.server.ThreadingHTTPServer):
    daemon_threads = True
    request_queue_size = 1024  # a burst of clients connecting at once must not wait for SYN retries

    def handle_error(self, request, client_address):
        # Clients that give up (time-outs, size limits) are part of the tests, not errors of the server.
        if not isinstance(sys.exc_info()[1], (ConnectionError, ssl.SSLError)):
            super().handle_error(request, client_address)


def serve_http(tls_context):
    server = HttpServer(("127.0.0.1", 0), HttpHandler)
    if tls_context:
        server.socket = tls_context.wrap_socket(server.socket, server_side=True)
    print("PORT %d" % server.server_address[1], flush=True)
    server.serve_forever()


def serve_ws(tls_context):
    import websockets
    from http import HTTPStatus

    async def process_request(path, headers):
        if path.startswith("/refuse"):
            return HTTPStatus.FORBIDDEN, [], b"refused\n"
        return None

    async def handler(ws, path):
        url = urllib.parse.urlsplit(path)
        query = urllib.parse.parse_qs(url.query)
        route = url.path
        try:
            if route == "/fragments":
                await ws.send(["frag", "mented", " text"])
                await ws.send([b"\x01\x02", b"\xff"])
            elif route == "/close-after":
                await ws.send("bye")
                await ws.close(1000, "done")
                return
            elif route == "/push":
                for i in range(int(query.get("n", ["100"])[0])):
                    await ws.send("m%d" % i)
            elif route == "/big":
                await ws.send("x" * int(query.get("n", ["1024"])[0]))
            async for message in ws:
                await ws.send(message)
        except websockets.ConnectionClosed:
            pass

    async def main():
        async with websockets.serve(handler, "127.0.0.1", 0, ssl=tls_context, process_request=process_request,
                                    subprotocols=["chat", "superchat"], max_size=None, max_queue=None,
                                    ping_interval=None) as server:
            port = next(iter(server.sockets)).getsockname()[1]
            print("PORT %d" % port, flush=True)
            await asyncio.Future()

    asyncio.run(main())


class RawHandler(socketserver.BaseRequestHandler):
    """Reads a client's opening handshake and answers it badly, as its path says:
    /silent[?close=S]  never answers (closes after S seconds when given; TLS clients get no handshake either)
    /close-during      closes the connection once the request is read
    /not-upgrade       a plain 200 answer instead of the upgrade
    /bad-accept        101 with a Sec-WebSocket-Accept that does not match the key
    /drip              101 and then one header byte a second, never ending the headers
    /huge-frame        a correct upgrade, then a frame header that claims 2^62 bytes and nothing after it
    """

    def read_request(self):
        data = b""
        while b"\r\n\r\n" not in data and len(data) < 65536:
            chunk = self.request.recv(4096)
            if not chunk:
                return None
            data += chunk
        return data.decode("latin-1")

    def hold(self, seconds):
        """Keeps the connection open without a word until the client goes or `seconds` pass."""
        self.request.settimeout(seconds)
        try:
            while self.request.recv(4096):
                pass
        except (socket.timeout, OSError):
            pass

    def handle(self):
        try:
            request = self.read_request()
        except OSError:
            return
        if request is None:
            return
        path = request.split(" ", 2)[1] if request.count(" ") >= 2 else ""
        url = urllib.parse.urlsplit(path)
        query = urllib.parse.parse_qs(url.query)
        key = ""
        for line in request.split("\r\n"):
            name, _, value = line.partition(":")
            if name.strip().lower() == "sec-websocket-key":
                key = value.strip()
        accept = base64.b64encode(hashlib.sha1(
            (key + "258EAFA5-E914-47DA-95CA-C5AB0DC85B11").encode()).digest()).decode()
        upgrade = "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
        route = url.path
        try:
            if route == "/silent":
                self.hold(float(query.get("close", ["120"])[0]))
            elif route == "/close-during":
                pass
            elif route == "/not-upgrade":
                self.request.sendall(b"HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nno")
                self.hold(120)
            elif route == "/bad-accept":
                self.request.sendall((upgrade + "Sec-WebSocket-Accept: %s\r\n\r\n" %
                                      base64.b64encode(b"x" * 20).decode()).encode())
                self.hold(120)
            elif route == "/drip":
                self.request.sendall(upgrade.encode())
                for _ in range(120):
                    self.request.sendall(b"X")
                    time.sleep(1)
            elif route == "/huge-frame":
                self.request.sendall((upgrade + "Sec-WebSocket-Accept: %s\r\n\r\n" % accept).encode())
                self.request.sendall(b"\x82\x7f" + struct.pack(">Q", 1 << 62))
                self.hold(120)
        except OSError:
            pass


class RawServer(socketserver.ThreadingTCPServer):
    daemon_threads = True
    allow_reuse_address = True
    request_queue_size = 1024


def serve_raw():
    server = RawServer(("127.0.0.1", 0), RawHandler)
    print("PORT %d" % server.server_address[1], flush=True)
    server.serve_forever()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("kind", choices=["http", "ws", "raw"])
    parser.add_argument("--tls", action="store_true")
    parser.add_argument("--max-seconds", type=float, default=120)
    parser.add_argument("--root")
    args = parser.parse_args()
    global FILES_ROOT
    FILES_ROOT = args.root
    end_with_stdin(args.max_seconds)
    tls_context = None
    if args.tls:
        folder = tempfile.mkdtemp(prefix="halvora-tls-")
        TEMPORARY_FOLDERS.append(folder)
        cert, key = make_certificate(folder)
        tls_context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        tls_context.load_cert_chain(cert, key)
        print("CERT %s" % cert, flush=True)
    try:
        if args.kind == "raw":
            serve_raw()
        elif args.kind == "http":
            serve_http(tls_context)
        else:
            serve_ws(tls_context)
    finally:
        leave()


if __name__ == "__main__":
    main()

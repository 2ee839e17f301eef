#!/usr/bin/env python3
"""Scripted game-server peer for the connection tests.

Listens on 127.0.0.1 (port 0: any free port, printed as the first stdout line), and runs the scenario for each
connection in turn. Every event goes to stdout as one JSON line, so a test can compare bytes.

Scenario: a JSON object {"connections": [[step, ...], ...]} (connection i runs list i; the last list repeats),
or a plain list of steps for every connection. Steps (objects with "op"):
  expect {main, sub, timeout}      wait for the next client packet and log whether it matched; the client's
                                   probes (0,3) are skipped unless the step expects (0,3)
  send {main, sub, body|len, fill, split, count}
                                   a packet (body hex, or len bytes of fill); split: list of offsets at which
                                   the write is cut; count: that many packets in one write
  compressed {main, sub, len, data, newdatsz, stream}
                                   main 99 carrying an LZARI stream of data (hex, or len bytes of text);
                                   newdatsz overrides the stated size, stream (hex) replaces the coded bytes
  forge {main, sub, body, version, size, check}
                                   a packet with a wrong head field
  raw {hex}                        bytes as they are
  flood {main, sub, count, len}    count packets as fast as the socket takes them
  probe                            the server's keep-alive probe (0, 1)
  set {answer_probes}              answer the client's probes (0,3) with (0,4) (default false)
  sleep {seconds}
  wait_close {timeout}             read until the client closes
  stop_reading {seconds}           neither read nor write for a while
  read_slowly {bytes, chunk, pause, timeout}
                                   read at most chunk bytes at a time with a pause between reads, until
                                   bytes have arrived; the stream is only cut by its size fields (no
                                   unscrambling, so the reader stays slow by choice, not by load)
  close                            orderly close (FIN)
  reset                            abortive close (RST, SO_LINGER 0)
"""

import argparse
import json
import os
import select
import socket
import struct
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import lzari  # noqa: E402
import wire  # noqa: E402


def log(**event):
    sys.stdout.write(json.dumps(event, sort_keys=True) + "\n")
    sys.stdout.flush()


def text_payload(n):
    words = b"the lobby table seats four players; a round of cards begins when everyone is ready. "
    return (words * (n // len(words) + 1))[:n]


class Session:
    def __init__(self, cfg, conn, index):
        self.cfg = cfg
        self.conn = conn
        self.index = index
        self.out = wire.Direction()
        self.stream = wire.ClientStream(cfg, self._seeded)
        self.pending = []
        self.answer_probes = False
        self.closed = False

    def _seeded(self, seed):
        # The client seeds its receive key when it sends its first packet; the server's send key follows.
        self.out.key = seed

    def packet(self, main, sub, body=b""):
        return wire.seal(self.cfg, self.out, main, sub, body)

    def write(self, data, split=None):
        cuts = sorted(set(c for c in (split or []) if 0 < c < len(data)))
        start = 0
        for cut in cuts + [len(data)]:
            self.conn.sendall(data[start:cut])
            start = cut
            if cut != len(data):
                time.sleep(0.05)

    def _read(self, timeout):
        ready, _, _ = select.select([self.conn], [], [], timeout)
        if not ready:
            return None
        try:
            data = self.conn.recv(65536)
        except (ConnectionResetError, OSError):
            data = b""
        if not data:
            self.closed = True
            log(ev="eof", conn=self.index)
            return b""
        for p in self.stream.feed(data):
            log(
                ev="recv",
                conn=self.index,
                main=p["main"],
                sub=p["sub"],
                body=p["body"].hex(),
                size=len(p["wire"]),
                wire=p["wire"].hex(),
                first=p["first"],
                ok=p["ok"],
            )
            if p["main"] == 0 and p["sub"] == 3 and self.answer_probes:
                self.conn.sendall(self.packet(0, 4))
            self.pending.append(p)
        return data

    def next_packet(self, timeout):
        deadline = time.monotonic() + timeout
        while not self.pending and not self.closed:
            left = deadline - time.monotonic()
            if left <= 0:
                return None
            self._read(left)
        return self.pending.pop(0) if self.pending else None

    def run(self, steps):
        for step in steps:
            op = step["op"]
            getattr(self, "op_" + op)(step)
            log(ev="step", conn=self.index, op=op)
        log(ev="done", conn=self.index)

    # Steps.
    def op_expect(self, s):
        # The client's keep-alive probes are skipped unless the step waits for one.
        wants_probe = s.get("main") == 0 and s.get("sub") == 3
        deadline = time.monotonic() + s.get("timeout", 10)
        while True:
            p = self.next_packet(max(0.0, deadline - time.monotonic()))
            if p is None or wants_probe or not (p["main"] == 0 and p["sub"] == 3):
                break
        if p is None:
            log(ev="expect", conn=self.index, ok=False, reason="nothing")
            return
        ok = p["main"] == s.get("main", p["main"]) and p["sub"] == s.get("sub", p["sub"])
        log(ev="expect", conn=self.index, ok=ok and p["ok"], main=p["main"], sub=p["sub"])

    def _body(self, s):
        if "body" in s:
            return bytes.fromhex(s["body"])
        return bytes([s.get("fill", 0x5A)]) * s.get("len", 0)

    def op_send(self, s):
        body = self._body(s)
        data = b"".join(
            self.packet(s["main"], s["sub"], body if "seq" not in s else struct.pack("<I", i) + body)
            for i in range(s.get("count", 1))
        )
        self.write(data, s.get("split"))

    def op_compressed(self, s):
        data = bytes.fromhex(s["data"]) if "data" in s else text_payload(s.get("len", 0))
        stream = bytes.fromhex(s["stream"]) if "stream" in s else lzari.compress(data)
        size = s.get("newdatsz", len(data))
        body = struct.pack("<HHH", s["main"], s["sub"], size) + stream
        self.write(self.packet(99, 0, body))

    def op_forge(self, s):
        pkt = bytearray(self.packet(s.get("main", 1), s.get("sub", 1), self._body(s)))
        if "version" in s:
            pkt[3] = s["version"]
        if "size" in s:
            struct.pack_into("<H", pkt, 0, s["size"])
        if "check" in s:
            pkt[2] = (pkt[2] + s["check"]) & 0xFF
        self.write(bytes(pkt), s.get("split"))

    def op_raw(self, s):
        self.write(bytes.fromhex(s["hex"]), s.get("split"))

    def op_flood(self, s):
        body = self._body(s)
        chunk = bytearray()
        sent = 0
        try:
            for i in range(s.get("count", 5000)):
                chunk += self.packet(s.get("main", 1), s.get("sub", 1), struct.pack("<I", i) + body)
                if len(chunk) > 16384:
                    self.conn.sendall(chunk)
                    sent = i + 1
                    chunk = bytearray()
            self.conn.sendall(chunk)
            sent = s.get("count", 5000)
        except OSError:
            pass
        log(ev="flooded", conn=self.index, sent=sent)

    def op_probe(self, s):
        self.write(self.packet(0, 1))

    def op_set(self, s):
        if "answer_probes" in s:
            self.answer_probes = bool(s["answer_probes"])

    def op_sleep(self, s):
        deadline = time.monotonic() + s.get("seconds", 0.1)
        while not self.closed:
            left = deadline - time.monotonic()
            if left <= 0:
                break
            self._read(left)

    def op_stop_reading(self, s):
        time.sleep(s.get("seconds", 1))

    def op_read_slowly(self, s):
        want = s["bytes"]
        chunk = s.get("chunk", 4096)
        pause = s.get("pause", 0.01)
        deadline = time.monotonic() + s.get("timeout", 30)
        buf = bytearray()
        got = packets = 0
        framed = True
        while got < want and time.monotonic() < deadline:
            ready, _, _ = select.select([self.conn], [], [], max(0.0, deadline - time.monotonic()))
            if not ready:
                break
            try:
                data = self.conn.recv(chunk)
            except OSError:
                data = b""
            if not data:
                self.closed = True
                log(ev="eof", conn=self.index)
                break
            got += len(data)
            buf += data
            while framed and len(buf) >= 2:
                size = struct.unpack_from("<H", buf, 0)[0]
                if size < wire.HEAD or size > wire.MAX_PACKET + wire.SEED_BYTES:
                    framed = False
                elif len(buf) >= size:
                    del buf[:size]
                    packets += 1
                    continue
                break
            time.sleep(pause)
        log(ev="read_slowly", conn=self.index, bytes=got, packets=packets, framed=framed and not buf)

    def op_wait_close(self, s):
        deadline = time.monotonic() + s.get("timeout", 10)
        while not self.closed and time.monotonic() < deadline:
            self._read(deadline - time.monotonic())
        log(ev="closed" if self.closed else "still-open", conn=self.index)

    def op_close(self, s):
        self.conn.shutdown(socket.SHUT_WR)
        self.op_wait_close({"timeout": s.get("timeout", 10)})

    def op_reset(self, s):
        self.conn.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
        self.conn.close()
        self.closed = True


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    default_settings = os.environ.get(
        "HALVORA_SETTINGS", os.path.join(here, "..", "..", "tests", "fixtures", "settings.json")
    )
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("scenario", help="scenario JSON file")
    ap.add_argument("--port", type=int, default=0)
    ap.add_argument("--settings", default=default_settings)
    ap.add_argument("--max-seconds", type=float, default=120, help="the server stops by itself after this")
    args = ap.parse_args()

    cfg = wire.Settings(args.settings)
    with open(args.scenario, encoding="utf-8") as f:
        scenario = json.load(f)
    plans = scenario["connections"] if isinstance(scenario, dict) else [scenario]

    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind(("127.0.0.1", args.port))
    listener.listen(8)
    print(listener.getsockname()[1], flush=True)

    stop_at = time.monotonic() + args.max_seconds
    index = 0
    while time.monotonic() < stop_at:
        ready, _, _ = select.select([listener, sys.stdin], [], [], 0.5)
        if sys.stdin in ready and not sys.stdin.readline():
            break  # the test went away
        if listener not in ready:
            continue
        conn, _ = listener.accept()
        log(ev="accept", conn=index)
        session = Session(cfg, conn, index)
        try:
            session.run(plans[min(index, len(plans) - 1)])
        except OSError as e:
            log(ev="error", conn=index, error=str(e))
        finally:
            if not session.closed:
                conn.close()
        index += 1
    log(ev="exit")


if __name__ == "__main__":
    main()

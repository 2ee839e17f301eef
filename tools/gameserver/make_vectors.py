#!/usr/bin/env python3
"""Prints reference packets and writes LZARI vectors for the C++ tests, computed by this peer's own code."""

import json
import os
import struct
import sys

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, here)

import lzari  # noqa: E402
import wire  # noqa: E402

root = os.path.join(here, "..", "..")
cfg = wire.Settings(os.path.join(root, "tests", "fixtures", "settings.json"))


def client_packets(bodies):
    """What a client sends: the first packet keyed with the seed and carrying it in clear at offset 8."""
    d = wire.Direction()
    out = []
    for i, (main, sub, body) in enumerate(bodies):
        if i == 0:
            d.key = cfg.seed
        p = wire.seal(cfg, d, main, sub, body)
        if i == 0:
            p = struct.pack("<H", len(p) + 4) + p[2:8] + struct.pack("<I", cfg.seed) + p[8:]
        out.append(p)
    return out


def server_packets(bodies, seeded_after):
    """What a server sends; its key becomes the seed once the client's first packet arrived."""
    d = wire.Direction()
    out = []
    for i, (main, sub, body) in enumerate(bodies):
        if i == seeded_after:
            d.key = cfg.seed
        out.append(wire.seal(cfg, d, main, sub, body))
    return out


bodies = [(1, 2, bytes(range(10, 10 + n))) for n in (0, 1, 2, 3, 5)]
print("client:")
for (m, s, b), p in zip(bodies, client_packets(bodies)):
    print('    {%d, %d, "%s", "%s"},' % (m, s, b.hex(), p.hex()))
print("server (first two before the client's first packet):")
for (m, s, b), p in zip(bodies, server_packets(bodies, 2)):
    print('    {%d, %d, "%s", "%s"},' % (m, s, b.hex(), p.hex()))

vectors = os.path.join(root, "tests", "socket", "vectors")
os.makedirs(vectors, exist_ok=True)
cases = {
    "empty": b"",
    "one_byte": b"A",
    "text_2k": (b"The quick brown fox jumps over the lazy dog. Sphinx of black quartz, judge my vow! " * 30)[:2000],
    "zeros_4k": bytes(4096),
    "binary_3k": bytes((i * 7919 + (i >> 3) * 31) & 0xFF for i in range(3000)),
    "mixed_65535": (bytes(range(256)) * 4 + b"table " * 100 + bytes(600)) * 33,
}
cases["mixed_65535"] = cases["mixed_65535"][:65535]
# Enough symbols that the character model halves its counts more than once.
cases["noise_40k"] = __import__("random").Random(5).randbytes(40000)
for name, data in cases.items():
    stream = lzari.compress(data)
    with open(os.path.join(vectors, name + ".lzari"), "wb") as f:
        f.write(stream)
    with open(os.path.join(vectors, name + ".bin"), "wb") as f:
        f.write(data)
    print(name, len(data), "->", len(stream))

"""Game-server side of the packet format: settings, the check byte, scrambling both ways, stream cutting."""

import json
import struct

VERSION = 69
HEAD = 8
MAX_PACKET = 2038
SEED_BYTES = 4


class Settings:
    """The scrambler constants of the shared settings file."""

    def __init__(self, path):
        with open(path, encoding="utf-8") as f:
            doc = json.load(f)
        s = doc["scrambler"]
        self.send_table = list(s["sendTable"])
        if sorted(self.send_table) != list(range(256)):
            raise ValueError("sendTable is not a permutation")
        self.recv_table = [0] * 256
        for plain, coded in enumerate(self.send_table):
            self.recv_table[coded] = plain
        self.step = s["step"] & 0xFF
        self.seed = s["seed"] & 0xFFFFFFFF
        self.multiplier = s["multiplier"] & 0xFFFFFFFF
        self.addend = s["addend"] & 0xFFFFFFFF
        self.mask = s["mask"] & 0xFFFFFFFF

    def next_key(self, word):
        hi = ((word >> 16) * self.multiplier + self.addend) & 0xFFFFFFFF
        lo = ((word & 0xFFFF) * self.multiplier + self.addend) & 0xFFFFFFFF
        return ((hi & 0xFFFF0000) | (lo >> 16)) ^ self.mask


class Direction:
    """Rolling substitution offset and XOR key of one direction."""

    def __init__(self):
        self.offset = 0
        self.key = 0


def _xor_words(cfg, data, direction, encoding):
    """XOR the bytes as little-endian words, updating the key from each scrambled word."""
    out = bytearray()
    for i in range(0, len(data), 4):
        word = struct.unpack_from("<I", data, i)[0]
        result = word ^ direction.key
        scrambled = result if encoding else word
        direction.key = cfg.next_key(scrambled)
        out += struct.pack("<I", result)
    return out


def seal(cfg, direction, main, sub, body):
    """One packet as the server sends it (the server never adds a seed)."""
    plain = struct.pack("<HH", main, sub) + bytes(body)
    size = HEAD + len(body)
    check = (-sum(plain)) & 0xFF
    subst = bytearray()
    for b in plain:
        subst.append(cfg.send_table[(b + direction.offset) & 0xFF])
        direction.offset = (direction.offset + cfg.step) & 0xFF
    pad = (-len(subst)) % 4
    xored = _xor_words(cfg, bytes(subst) + bytes(pad), direction, True)
    return struct.pack("<HBB", size, check, VERSION) + bytes(xored[: len(subst)])


class ClientStream:
    """Cuts the client's byte stream into packets and opens them."""

    def __init__(self, cfg, on_seed):
        self.cfg = cfg
        self.buf = bytearray()
        self.dir = Direction()
        self.first = True
        self.on_seed = on_seed

    def feed(self, data):
        self.buf += data
        packets = []
        while len(self.buf) >= 4:
            size = struct.unpack_from("<H", self.buf, 0)[0]
            if size < HEAD or len(self.buf) < size:
                if size < HEAD:
                    raise ValueError("client packet size %d" % size)
                break
            wire = bytes(self.buf[:size])
            del self.buf[:size]
            packets.append(self._open(wire))
        return packets

    def _open(self, wire):
        first = self.first
        if first:
            self.first = False
            seed = struct.unpack_from("<I", wire, 8)[0]
            self.dir.key = seed
            self.on_seed(seed)
            inner = wire[:8] + wire[12:]
        else:
            inner = wire
        size = len(inner)
        check, version = inner[2], inner[3]
        coded = inner[4:]
        pad = (-len(coded)) % 4
        # The client's padding was zero before XOR; it became the key's high bytes, which it never sent.
        words = bytearray(coded) + bytes(pad)
        plain_x = bytearray()
        for i in range(0, len(words), 4):
            if i + 4 >= len(words) and pad:
                for k in range(4 - pad, 4):
                    words[i + k] = (self.dir.key >> (8 * k)) & 0xFF
            word = struct.unpack_from("<I", words, i)[0]
            plain_x += struct.pack("<I", word ^ self.dir.key)
            self.dir.key = self.cfg.next_key(word)
        plain = bytearray()
        for b in plain_x[: len(coded)]:
            plain.append((self.cfg.recv_table[b] - self.dir.offset) & 0xFF)
            self.dir.offset = (self.dir.offset + self.cfg.step) & 0xFF
        ok = (check + sum(plain)) & 0xFF == 0 and version == VERSION
        main, sub = struct.unpack_from("<HH", plain, 0)
        return {
            "main": main,
            "sub": sub,
            "body": bytes(plain[4:]),
            "size": size,
            "wire": wire,
            "first": first,
            "ok": ok,
        }

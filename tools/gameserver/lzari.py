"""LZARI encoder of the game server: LZSS matches over a 4096-byte window, adaptive arithmetic coding."""

import struct

N = 4096
F = 60
THRESHOLD = 2
N_CHAR = 256 - THRESHOLD + F
Q1 = 1 << 15
Q2 = 2 * Q1
Q3 = 3 * Q1
Q4 = 4 * Q1
MAX_CUM = Q1 - 1
PRIMED = N - F  # zero bytes the ring holds before the data


def _position_cum():
    cum = [0] * (N + 1)
    for i in range(N, 0, -1):
        cum[i - 1] = cum[i] + 10000 // (i + 200)
    return cum


POSITION_CUM = _position_cum()


class _Bits:
    def __init__(self):
        self.out = bytearray()
        self.acc = 0
        self.n = 0

    def put(self, bit):
        self.acc = (self.acc << 1) | bit
        self.n += 1
        if self.n == 8:
            self.out.append(self.acc)
            self.acc = 0
            self.n = 0

    def flush(self):
        if self.n:
            self.out.append(self.acc << (8 - self.n))
            self.acc = 0
            self.n = 0


class _Coder:
    def __init__(self):
        self.low, self.high, self.pending = 0, Q4, 0
        self.bits = _Bits()
        # Symbols 1..N_CHAR in order of falling frequency; cum[i] counts the symbols above i.
        self.freq = [0] + [1] * N_CHAR
        self.cum = [N_CHAR - i for i in range(N_CHAR + 1)]
        self.sym_of = list(range(1, N_CHAR + 1))
        self.char_at = [0] + list(range(N_CHAR))

    def _emit(self, bit):
        self.bits.put(bit)
        while self.pending:
            self.bits.put(1 - bit)
            self.pending -= 1

    def _code(self, hi_cum, lo_cum, total):
        span = self.high - self.low
        self.high = self.low + span * hi_cum // total
        self.low = self.low + span * lo_cum // total
        while True:
            if self.high <= Q2:
                self._emit(0)
            elif self.low >= Q2:
                self._emit(1)
                self.low -= Q2
                self.high -= Q2
            elif self.low >= Q1 and self.high <= Q3:
                self.pending += 1
                self.low -= Q1
                self.high -= Q1
            else:
                break
            self.low *= 2
            self.high *= 2

    def symbol(self, ch):
        s = self.sym_of[ch]
        self._code(self.cum[s - 1], self.cum[s], self.cum[0])
        self._learn(s)

    def position(self, p):
        self._code(POSITION_CUM[p], POSITION_CUM[p + 1], POSITION_CUM[0])

    def _learn(self, s):
        freq, cum = self.freq, self.cum
        if cum[0] >= MAX_CUM:
            total = 0
            for i in range(N_CHAR, 0, -1):
                cum[i] = total
                freq[i] = (freq[i] + 1) >> 1
                total += freq[i]
            cum[0] = total
        top = s
        while freq[top] == freq[top - 1]:
            top -= 1
        if top < s:
            a, b = self.char_at[top], self.char_at[s]
            self.char_at[top], self.char_at[s] = b, a
            self.sym_of[a], self.sym_of[b] = s, top
        freq[top] += 1
        for i in range(top):
            cum[i] += 1

    def finish(self):
        self.pending += 1
        self._emit(0 if self.low < Q1 else 1)
        self.bits.flush()
        return bytes(self.bits.out)


def _longest(data, i, heads):
    """Longest earlier match for data[i:], nearest first; distances may reach into the primed zeros."""
    limit = min(F, len(data) - i)
    if limit <= THRESHOLD:
        return 0, 0
    best_len, best_dist = 0, 0
    for j in reversed(heads.get(bytes(data[i : i + 3]), [])[-64:]):
        dist = i - j
        if dist > N - 1:
            break
        k = 0
        while k < limit and data[j + k] == data[i + k]:
            k += 1
        if k > best_len:
            best_len, best_dist = k, dist
            if k == limit:
                break
    # A run of zeros near the start can also be copied from the ring's initial zeros, wholly before the data.
    if best_len < limit and data[i] == 0:
        zeros = 0
        while zeros < limit and data[i + zeros] == 0:
            zeros += 1
        dist = i + zeros
        if zeros > best_len and zeros > THRESHOLD and dist <= N:
            best_len, best_dist = zeros, dist
    return best_len, best_dist


def compress(data):
    """The stream: 32-bit little-endian length, then the coded bits."""
    data = bytes(data)
    header = struct.pack("<I", len(data))
    if not data:
        return header
    coder = _Coder()
    heads = {}
    i = 0
    while i < len(data):
        length, dist = _longest(data, i, heads)
        if length > THRESHOLD:
            coder.symbol(255 - THRESHOLD + length)
            coder.position(dist - 1)
        else:
            length = 1
            coder.symbol(data[i])
        for k in range(i, i + length):
            if k + 3 <= len(data):
                heads.setdefault(data[k : k + 3], []).append(k)
        i += length
    return header + coder.finish()

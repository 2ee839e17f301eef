// LZARI encoding: a binary search tree over the ring finds the longest match; symbols and positions are
// arithmetic-coded with the same models the decoder uses.
#include "Socket/LZARI.h"

#include "Socket/LZARIModel.h"

#include <memory>
#include <new>

namespace _LZARI {
namespace {

using namespace model;

// NIL is one past the last ring index, so it never names a real node; `_dad` and `_lson` have N +
// 1 slots, so writes such as `_dad[_lson[p]] = r` still land in bounds when the child is NIL.
constexpr int NIL = N;  // tree "no node"

// Holds the ring, the match tree, the arithmetic coder's interval and the adaptive character
// model; one instance encodes one input, and `_out` must outlive it.
class Encoder {
public:
    // Character c starts as symbol c + 1, the inverse of CharModel's initial symToChar. Each tree
    // root starts empty, and no ring position starts in the tree.
    explicit Encoder(std::vector<std::uint8_t>& out) : _out(out) {
        for (int i = 0; i < N_CHAR; ++i)
            _charToSym[i] = i + 1;
        for (int i = N + 1; i <= N + 256; ++i)
            _rson[i] = NIL;
        for (int i = 0; i < N; ++i)
            _dad[i] = NIL;
    }

    // The lookahead starts at r = N - F. The F positions before it, still zero bytes, are inserted
    // so that early matches can refer to them, as the decoder's zeroed ring allows.
    void encode(const std::uint8_t* in, std::size_t length) {
        std::size_t next = 0;
        // s is the oldest ring position, dropped as r advances. len is the number of lookahead
        // bytes not yet encoded.
        int s = 0, r = N - F, len = 0, i;
        for (len = 0; len < F && next < length; ++len)
            _text[r + len] = in[next++];
        for (i = 1; i <= F; ++i)
            insertNode(r - i);
        insertNode(r);
        do {
            // A match may run past the remaining input into stale bytes, so it is clamped. For
            // example, with 2 bytes left, a 5-byte match becomes 2 and is then sent as a literal.
            if (_matchLength > len) _matchLength = len;
            if (_matchLength <= THRESHOLD) {
                _matchLength = 1;
                encodeChar(_text[r]);
            } else {
                // Match lengths follow the 256 literals: length 3 gives symbol 256 and length 60
                // gives 313, the last of N_CHAR.
                encodeChar(255 - THRESHOLD + _matchLength);
                // Distances run from 1 to N - 1, because a string never matches itself, so they
                // are coded as 0 to N - 2.
                encodePosition(_matchPosition - 1);
            }
            // Saved because each insertNode below overwrites `_matchLength`.
            int last = _matchLength;
            for (i = 0; i < last && next < length; ++i) {
                std::uint8_t c = in[next++];
                // The oldest string leaves the tree before its byte is overwritten. The last
                // insertion leaves the match for the next step.
                deleteNode(s);
                _text[s] = c;
                if (s < F - 1) _text[s + N] = c;  // mirror so comparisons may run past the ring's end
                s = (s + 1) & (N - 1);
                r = (r + 1) & (N - 1);
                insertNode(r);
            }
            // Once input is exhausted, the window still slides one byte per encoded byte and
            // shrinks len. The loop ends when len reaches 0.
            while (i++ < last) {
                deleteNode(s);
                s = (s + 1) & (N - 1);
                r = (r + 1) & (N - 1);
                if (--len) insertNode(r);
            }
        } while (len > 0);
        // Termination: one more pending bit picks the quarter that holds the final interval.
        ++_shifts;
        output(_low < Q1 ? 0 : 1);
        // A partly filled byte is flushed with its unused low bits zero.
        if (_bitMask != 0x80) push(_bitBuffer);
    }

private:
    void push(std::uint8_t b) {
        try {
            _out.push_back(b);
        } catch (const std::bad_alloc&) {
            throw Error("Write Error");
        }
    }

    // Bits fill each byte from the most significant bit down.
    void putBit(int bit) {
        if (bit) _bitBuffer |= _bitMask;
        if ((_bitMask >>= 1) == 0) {
            push(_bitBuffer);
            _bitBuffer = 0;
            _bitMask = 0x80;
        }
    }

    // Deferred middle-half bits resolve to the opposite of the next decided bit.
    void output(int bit) {
        putBit(bit);
        for (; _shifts > 0; --_shifts)
            putBit(!bit);
    }

    // The interval becomes [low + range·lower/total, low + range·upper/total). range is at most
    // 2^17 and upper is below Q1 = 2^15, so the product fits in 32 bits. Each pass then emits a
    // bit or defers one and doubles the interval, until it straddles the middle.
    void narrow(std::uint32_t upper, std::uint32_t lower, std::uint32_t total) {
        std::uint32_t range = _high - _low;
        _high = _low + range * upper / total;
        _low += range * lower / total;
        for (;;) {
            if (_high <= Q2) {
                output(0);
            } else if (_low >= Q2) {
                output(1);
                _low -= Q2;
                _high -= Q2;
            } else if (_low >= Q1 && _high <= Q3) {
                ++_shifts;
                _low -= Q1;
                _high -= Q1;
            } else {
                break;
            }
            _low += _low;
            _high += _high;
        }
    }

    void encodeChar(int ch) {
        int sym = _charToSym[ch];
        std::uint32_t below = _chars.cum(sym);
        // The symbol's interval is [cum(sym), cum(sym) + freq[sym]). Narrowing happens before
        // update, so the decoder sees the same counts.
        narrow(below + _chars.freq[sym], below, _chars.total);
        int i = _chars.update(sym);
        // update swapped symToChar[i] and symToChar[sym], so both characters' entries are
        // refreshed.
        if (i < sym) {
            _charToSym[_chars.symToChar[i]] = i;
            _charToSym[_chars.symToChar[sym]] = sym;
        }
    }

    void encodePosition(int position) {
        // The static table is descending, so small distances get the widest intervals.
        narrow(kPositions.cum[position], kPositions.cum[position + 1], kPositionTotal);
    }

    // Inserts the string at r; sets the longest match among the strings already in the tree, the nearest
    // one among equally long matches.
    void insertNode(int r) {
        // cmp starts positive because each root keeps its strings in its right subtree.
        int cmp = 1;
        const std::uint8_t* key = &_text[r];
        // There is one root per first byte, at N + 1 + byte.
        int p = N + 1 + key[0];
        _rson[r] = _lson[r] = NIL;
        _matchLength = 0;
        for (;;) {
            if (cmp >= 0) {
                if (_rson[p] != NIL) {
                    p = _rson[p];
                } else {
                    _rson[p] = r;
                    _dad[r] = p;
                    return;
                }
            } else {
                if (_lson[p] != NIL) {
                    p = _lson[p];
                } else {
                    _lson[p] = r;
                    _dad[r] = p;
                    return;
                }
            }
            int i;
            // Byte 0 already matched through the root, so the comparison starts at byte 1. The
            // sign of the first difference picks the subtree.
            for (i = 1; i < F; ++i) {
                if ((cmp = key[i] - _text[p + i]) != 0) break;
            }
            if (i > THRESHOLD) {
                if (i > _matchLength) {
                    // This is the backward distance modulo N. For example, r = 5 and p = 4090
                    // gives 11.
                    _matchPosition = (r - p) & (N - 1);
                    if ((_matchLength = i) >= F) break;
                } else if (i == _matchLength) {
                    int distance = (r - p) & (N - 1);
                    if (distance < _matchPosition) _matchPosition = distance;
                }
            }
        }
        // Equal for all F bytes: r replaces p in the tree.
        _dad[r] = _dad[p];
        _lson[r] = _lson[p];
        _rson[r] = _rson[p];
        // When a child is NIL this writes the spare slot `_dad[N]`.
        _dad[_lson[p]] = r;
        _dad[_rson[p]] = r;
        if (_rson[_dad[p]] == p) {
            _rson[_dad[p]] = r;
        } else {
            _lson[_dad[p]] = r;
        }
        // p is out of the tree, so a later deleteNode(p) returns at once.
        _dad[p] = NIL;
    }

    void deleteNode(int p) {
        if (_dad[p] == NIL) return;
        int q;
        if (_rson[p] == NIL) {
            q = _lson[p];
        } else if (_lson[p] == NIL) {
            q = _rson[p];
        } else {
            // With two children, p's place goes to its in-order predecessor, the rightmost node of
            // the left subtree.
            q = _lson[p];
            if (_rson[q] != NIL) {
                do {
                    q = _rson[q];
                } while (_rson[q] != NIL);
                // The predecessor's left subtree takes its old place.
                _rson[_dad[q]] = _lson[q];
                _dad[_lson[q]] = _dad[q];
                _lson[q] = _lson[p];
                _dad[_lson[p]] = q;
            }
            _rson[q] = _rson[p];
            _dad[_rson[p]] = q;
        }
        _dad[q] = _dad[p];
        if (_rson[_dad[p]] == p) {
            _rson[_dad[p]] = q;
        } else {
            _lson[_dad[p]] = q;
        }
        _dad[p] = NIL;
    }

    std::vector<std::uint8_t>& _out;
    std::uint8_t _bitBuffer = 0, _bitMask = 0x80;
    std::uint32_t _low = 0, _high = Q4;
    int _shifts = 0;
    CharModel _chars;
    int _charToSym[N_CHAR];
    std::uint8_t _text[N + F - 1] = {};  // the ring starts as zero bytes
    // Roots are reached only through `_rson`, so only `_rson` has the 256 extra slots.
    int _lson[N + 1], _rson[N + 257], _dad[N + 1];
    int _matchPosition = 0, _matchLength = 0;
};

}  // namespace

void LZARI::CompressMemory(const std::uint8_t* in, std::size_t inLength, const std::uint8_t*& out,
                           std::size_t& outLength) {
    // The length must fit the 4-byte little-endian header written below.
    if (inLength > 0xFFFFFFFFu) throw Error("Too Large");
    Reset();
    try {
        _output.reserve(1024);
        for (int shift = 0; shift < 32; shift += 8)
            _output.push_back(static_cast<std::uint8_t>(inLength >> shift));
    } catch (const std::bad_alloc&) {
        throw Error("Write Error");
    }
    // Empty input yields only the 4-byte header.
    if (inLength > 0) {
        auto encoder = std::make_unique<Encoder>(_output);  // about 60 KB of tree and ring: not on the stack
        encoder->encode(in, inLength);
    }
    // out points into `_output`'s storage.
    out = _output.data();
    outLength = _output.size();
}

}  // namespace _LZARI

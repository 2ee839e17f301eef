// The LZARI decoder: arithmetic decoding of symbols and positions, and the LZSS copy.
#pragma once

#include "Socket/LZARIModel.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace _LZARI {

// The coder's registers and its place in the coded bits. A decoding loop works on a local copy: as members of
// the decoder they would be reloaded after every output byte, which may alias anything.
// Nothing outside the input is read; bits behind its end are 0. The registers are 32-bit: a corrupt stream
// wraps them harmlessly, and every table index it can produce stays inside its table.
struct CoderState {
    const std::uint8_t* in = nullptr;
    const std::uint8_t* end = nullptr;
    // The coder's 17-bit value register at the top, the coded bits that follow it below: shifting the value
    // shifts them in. Left-aligned, bitCount of them valid.
    std::uint64_t window = 0;
    int bitCount = 0;
    std::uint32_t low = 0, high = model::Q4;
};

namespace coder {

constexpr int kValueShift = 64 - (model::M + 2);

[[gnu::always_inline]] inline std::uint32_t value(const CoderState& s) {
    return static_cast<std::uint32_t>(s.window >> kValueShift);
}

// Keeps the window at least 56 bits full: the value and, behind it, the bits one renormalisation may take (at
// most 17). Bits below the valid ones are either zero or the correct following bits, so OR-ing the same bytes
// in again is harmless. Away from the input's end it loads a word whether or not bits are wanted: a test of
// the count would be guessed wrong about every fourth symbol.
[[gnu::always_inline]] inline void refill(CoderState& s) {
    if (__builtin_expect(s.end - s.in >= 8, 1)) {
        std::uint64_t w;
        std::memcpy(&w, s.in, sizeof w);
        s.window |= __builtin_bswap64(w) >> s.bitCount;
        const int bytes = (63 - s.bitCount) >> 3;
        s.in += bytes;
        s.bitCount += 8 * bytes;
        return;
    }
    while (s.bitCount <= 56) {
        const std::uint64_t b = s.in < s.end ? *s.in++ : 0u;
        s.window |= b << (56 - s.bitCount);
        s.bitCount += 8;
    }
}

// The coder's renormalisation, all its steps at once. In bit-by-bit terms it first doubles the interval while
// low and high - 1 agree in their top bit (the interval lies in one half), then while it straddles the middle
// within the middle half (low is 01..., high - 1 is 10...). Here k counts the first kind and n the second,
// and low, high and value move by k + n bits in one go; value keeps the top bit it had after the first k.
// For a valid stream this is exactly the bit-by-bit loop of the published coder; registers stay 17 bits wide,
// so a corrupt stream only decodes to other symbols.
[[gnu::always_inline]] inline void renormalise(CoderState& s) {
    using model::Q2;
    constexpr std::uint64_t kTop = std::uint64_t{1} << 63;  // the value's top bit in the window
    refill(s);
    const std::uint32_t top = s.high - 1;
    // The 17 bits of low ^ top at the top of a word, a stop bit behind them: 17 when all of them agree.
    const int k = __builtin_clz((s.low ^ top) << 15 | 1u << 14);
    // After the first k, bit 15 down of low & ~top; a run of ones there is a run of straddling steps. Its
    // low 16 bits are 0, so n is at most 16; it is 0 when k is 17, and k + n is at most 17.
    const std::uint32_t straddle = ((s.low & ~top) << 16) << k;
    const int n = __builtin_clz(~straddle);
    const int t = k + n;
    const std::uint64_t shifted = s.window << k;
    s.window = (shifted & kTop) | ((shifted << n) & ~kTop);
    s.bitCount -= t;
    s.low = (s.low << t) & (Q2 - 1);
    // high - 1 takes ones from below: ((high - 1) << t) | (2^t - 1) is (high << t) - 1.
    s.high = (((s.high << t) - 1) & (Q2 - 1)) + Q2 + 1;
}

// ceil(2^64 / d) for every total the character model can reach (an update halves before the total passes
// MAX_CUM), as `divide` wants it. A 64-bit division per character costs more than a read from this table,
// which a stream walks through in order: the total grows by one a character.
struct Reciprocals {
    std::array<std::uint64_t, model::MAX_CUM + 1> of{};
    constexpr Reciprocals() {
        for (std::uint32_t d = 1; d <= model::MAX_CUM; ++d)
            of[d] = ~std::uint64_t{0} / d + 1;
    }
};
inline constexpr Reciprocals kReciprocals{};

// floor(a / d) for a 32-bit a and d >= 2, given inverse = ceil(2^64 / d): the high half of the 96-bit product
// is exact for every 32-bit a.
[[gnu::always_inline]] inline std::uint32_t divide(std::uint32_t a, std::uint64_t inverse) {
    return static_cast<std::uint32_t>((static_cast<unsigned __int128>(inverse) * a) >> 64);
}

// The next symbol: with `position` false a character or match length (below 256 a literal), else a match
// position (how far behind the current one the match starts, less one). Both kinds take one path through the
// narrowing and the renormalisation: with a copy of each per kind the decoding loop has more values than
// registers, and the coder's own would wait in memory.
[[gnu::always_inline]] inline int decodeSymbol(CoderState& s, model::CharModel& chars, bool position) {
    constexpr std::uint64_t kPositionInverse = ~std::uint64_t{0} / model::kPositionTotal + 1;
    const std::uint32_t range = s.high - s.low;
    std::uint32_t above, below;
    std::uint64_t inverse;
    int sym;
    if (!position) {
        const std::uint32_t total = chars.total;
        const std::uint32_t x = ((value(s) - s.low + 1) * total - 1) / range;
        sym = chars.find(x, below);
        above = below + chars.freq[sym];
        // Both quotients by the total through one reciprocal, which does not wait for the look-up.
        inverse = kReciprocals.of[total];
    } else {
        const std::uint32_t x = ((value(s) - s.low + 1) * model::kPositionTotal - 1) / range;
        const model::PositionInterval found = model::findPosition(x);
        sym = found.p;
        above = found.upper;
        below = found.lower;
        inverse = kPositionInverse;
    }
    s.high = s.low + divide(range * above, inverse);
    s.low += divide(range * below, inverse);
    renormalise(s);
    if (position) return sym;
    // The update moves sym's character to the index it returns; reading it there keeps one register free.
    return chars.symToChar[chars.update(sym)];
}

}  // namespace coder

// Reads the coded bits after the 4-byte length.
class Decoder {
public:
    Decoder(const std::uint8_t* bits, std::size_t length) {
        _state.in = bits;
        _state.end = bits + length;
        coder::refill(_state);  // the value is the first M + 2 bits
    }

    // Produces exactly `length` bytes in one pass; the output itself serves as the history, and bytes before
    // its start read as the ring's initial zeros.
    void decodeFlat(std::uint8_t* out, std::size_t length) {
        CoderState s = _state;
        std::uint8_t* dst = out;
        std::uint8_t* const stop = out + length;
        int match = 0;  // a match length came (its symbol character): its position is next
        while (dst < stop) {
            const int v = coder::decodeSymbol(s, _chars, match != 0);
            if (match == 0) {
                if (v < 256) {
                    *dst++ = static_cast<std::uint8_t>(v);
                } else {
                    match = v;
                }
                continue;
            }
            const std::size_t distance = static_cast<std::size_t>(v) + 1;
            const std::size_t room = static_cast<std::size_t>(stop - dst);
            std::size_t n = static_cast<std::size_t>(match - 255 + model::THRESHOLD);
            match = 0;
            if (n > room) n = room;
            // Bytes before the output's start are the ring's initial zeros.
            const std::size_t made = static_cast<std::size_t>(dst - out);
            if (made < distance) {
                const std::size_t zeros = n < distance - made ? n : distance - made;
                std::memset(dst, 0, zeros);
                dst += zeros;
                n -= zeros;
                if (n == 0) continue;
            }
            copyMatch(dst, distance, n, static_cast<std::size_t>(stop - dst));
            dst += n;
        }
        _state = s;
    }

protected:
    CoderState _state;
    model::CharModel _chars = initialChars();

private:
    static constexpr std::size_t kWideCopy = 64;  // more than the longest match
    static_assert(kWideCopy >= static_cast<std::size_t>(model::F), "a wide copy covers every match");

    // Copies n bytes from distance bytes back (all of them already output); room is what the output has left
    // from dst on. Far enough back and away from the end, one fixed-size copy does it: the bytes it writes
    // past the match are output again before anything reads them, and a fixed size needs no size tests.
    static void copyMatch(std::uint8_t* dst, std::size_t distance, std::size_t n, std::size_t room) {
        const std::uint8_t* src = dst - distance;
        if (distance >= kWideCopy && room >= kWideCopy) {
            std::memcpy(dst, src, kWideCopy);
        } else if (distance >= n) {
            std::memcpy(dst, src, n);
        } else {
            for (std::size_t j = 0; j < n; ++j)
                dst[j] = src[j];  // overlapping: repeats the run
        }
    }

    static const model::CharModel& initialChars() {
        static constexpr model::CharModel kInitial{};
        return kInitial;
    }
};

// The decoder for outputs not held in memory at once: the history is a 4096-byte ring.
class RingDecoder : public Decoder {
public:
    using Decoder::Decoder;

    // Produces the next `length` bytes through a 4096-byte ring, for outputs not held in memory at once.
    void decodeRing(std::uint8_t* out, std::size_t length) {
        CoderState s = _state;
        std::size_t count = 0;
        while (count < length) {
            if (_pending == 0) {
                const int c = coder::decodeSymbol(s, _chars, false);
                if (c < 256) {
                    put(out[count++] = static_cast<std::uint8_t>(c));
                    continue;
                }
                const auto p = static_cast<unsigned>(coder::decodeSymbol(s, _chars, true));
                _source = (_r - p - 1) & (model::N - 1);
                _pending = static_cast<unsigned>(c - 255 + model::THRESHOLD);
            }
            for (; _pending > 0 && count < length; --_pending) {
                const std::uint8_t b = _ring[_source];
                _source = (_source + 1) & (model::N - 1);
                put(out[count++] = b);
            }
        }
        _state = s;
    }

private:
    void put(std::uint8_t b) {
        _ring[_r] = b;
        _r = (_r + 1) & (model::N - 1);
    }

    // Ring state, used by decodeRing only.
    std::uint8_t _ring[model::N] = {};
    unsigned _r = model::N - model::F;
    unsigned _source = 0;
    unsigned _pending = 0;
};

}  // namespace _LZARI

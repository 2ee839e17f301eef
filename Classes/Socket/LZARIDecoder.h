// The LZARI decoder: arithmetic decoding of symbols and positions, and the LZSS copy.
#pragma once

#include "Socket/LZARIModel.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace _LZARI {

// Reads the coded bits after the 4-byte length. Nothing outside the input is read; bits behind its end are 0.
// The coder registers are 32-bit: a corrupt stream wraps them harmlessly, and every table index it can
// produce stays inside its table.
class Decoder {
public:
    Decoder(const std::uint8_t* bits, std::size_t length) : _in(bits), _end(bits + length) {
        refill();
        _value = take(model::M + 2);
    }

    // Produces exactly `length` bytes in one pass; the output itself serves as the history, and bytes before
    // its start read as the ring's initial zeros.
    void decodeFlat(std::uint8_t* out, std::size_t length) {
        std::size_t count = 0;
        while (count < length) {
            int c = decodeChar();
            if (c < 256) {
                out[count++] = static_cast<std::uint8_t>(c);
                continue;
            }
            std::size_t distance = static_cast<std::size_t>(decodePosition()) + 1;
            std::size_t n = static_cast<std::size_t>(c - 255 + model::THRESHOLD);
            if (n > length - count) n = length - count;
            std::size_t k = 0;
            for (; k < n && count < distance; ++k, ++count)
                out[count] = 0;
            if (k == n) continue;
            std::uint8_t* dst = out + count;
            const std::uint8_t* src = dst - distance;
            std::size_t rest = n - k;
            if (distance >= rest) {
                std::memcpy(dst, src, rest);
            } else {
                for (std::size_t j = 0; j < rest; ++j)
                    dst[j] = src[j];  // overlapping: repeats the run
            }
            count += rest;
        }
    }

protected:
    // The next k bits (0 <= k <= 17), most significant first; at least k bits must be buffered.
    std::uint32_t take(int k) {
        std::uint32_t v = static_cast<std::uint32_t>((_bits >> 1) >> (63 - k));
        _bits <<= k;
        _bitCount -= k;
        return v;
    }

    // Keeps _bits left-aligned with at least 32 valid bits; bits below the valid ones are either zero or the
    // correct following bits, so OR-ing the same bytes in again is harmless.
    void refill() {
        if (_bitCount >= 32) return;
        if (_end - _in >= 8) {
            std::uint64_t w;
            std::memcpy(&w, _in, sizeof w);
            _bits |= __builtin_bswap64(w) >> _bitCount;
            int bytes = (63 - _bitCount) >> 3;
            _in += bytes;
            _bitCount += 8 * bytes;
        } else {
            while (_bitCount <= 56) {
                std::uint64_t b = _in < _end ? *_in++ : 0u;
                _bits |= b << (56 - _bitCount);
                _bitCount += 8;
            }
        }
    }

    // The coder's renormalisation, done in runs: first every step in which low and high - 1 agree in their
    // top bit (the interval lies in one half), then every step in which the interval straddles the middle
    // within the middle half. For a valid stream this is exactly the bit-by-bit loop of the published coder;
    // registers stay 17 bits wide, so a corrupt stream only decodes to other symbols.
    void renormalise() {
        using model::Q2;
        constexpr std::uint32_t kMask = model::Q4 - 1;
        refill();  // one renormalisation shifts at most 17 bits in all
        std::uint32_t top = _high - 1;
        std::uint32_t diff = (_low ^ top) & kMask;
        int k = __builtin_clz(diff << 1 | 1u) - 14;  // 17 when all bits agree
        // No branches: k and s are 0 as often as not, and a wrong guess costs more than the shifts.
        _low = (_low << k) & kMask;
        top = ((top << k) | ((1u << k) - 1)) & kMask;
        _value = ((_value << k) | take(k)) & kMask;
        // Straddling the middle: low is 01..., high - 1 is 10...; count the bits that keep it so.
        // Now low's top bit is 0 and top's is 1.
        std::uint32_t straddle = (_low & ~top) << 16;  // bit 15 of low/top now at bit 31
        int s = __builtin_clz(~straddle);              // at most 16: the low half of ~straddle is all ones
        _low = (_low << s) & (Q2 - 1);
        top = ((top << s) & (Q2 - 1)) | Q2 | ((1u << s) - 1);
        _value = (_value & Q2) | ((_value << s) & (Q2 - 1)) | take(s);
        _high = top + 1;
    }

    int decodeChar() {
        std::uint32_t range = _high - _low;
        std::uint32_t total = _chars.total;
        std::uint32_t x = ((_value - _low + 1) * total - 1) / range;
        std::uint32_t below = 0;
        int sym = _chars.find(x, below);
        std::uint32_t above = below + _chars.freq[sym];
        // Both quotients by the total through one reciprocal, which does not wait for the look-up.
        const std::uint64_t inverse = ~std::uint64_t{0} / total + 1;
        _high = _low + divide(range * above, inverse);
        _low += divide(range * below, inverse);
        renormalise();
        int c = _chars.symToChar[sym];
        _chars.update(sym);
        return c;
    }

    // floor(a / d) for a < 2^32 and 0 < d < 2^15 through a reciprocal: the product is at most 2^-20 off, so
    // truncating it can only fall one short, when a / d is whole; the check adds that one back.
    static std::uint32_t divide(std::uint32_t a, std::uint32_t d, double inverse) {
        std::uint32_t q = static_cast<std::uint32_t>(a * inverse);
        return q + ((q + 1) * d <= a);
    }

    // floor(a / d) for a 32-bit a and d >= 2, given inverse = ceil(2^64 / d): the high half of the 96-bit
    // product is exact for every 32-bit a.
    static std::uint32_t divide(std::uint32_t a, std::uint64_t inverse) {
        return static_cast<std::uint32_t>((static_cast<unsigned __int128>(inverse) * a) >> 64);
    }

    int decodePosition() {
        std::uint32_t range = _high - _low;
        std::uint32_t x = ((_value - _low + 1) * model::kPositionTotal - 1) / range;
        int p = model::findPosition(x);
        _high = _low + range * model::kPositions.cum[p] / model::kPositionTotal;
        _low += range * model::kPositions.cum[p + 1] / model::kPositionTotal;
        renormalise();
        return p;
    }

private:
    const std::uint8_t* _in;
    const std::uint8_t* _end;
    std::uint64_t _bits = 0;
    int _bitCount = 0;
    std::uint32_t _low = 0, _high = model::Q4, _value = 0;
    model::CharModel _chars = initialChars();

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
        std::size_t count = 0;
        while (count < length) {
            if (_pending == 0) {
                int c = decodeChar();
                if (c < 256) {
                    put(out[count++] = static_cast<std::uint8_t>(c));
                    continue;
                }
                _source = (_r - static_cast<unsigned>(decodePosition()) - 1) & (model::N - 1);
                _pending = static_cast<unsigned>(c - 255 + model::THRESHOLD);
            }
            for (; _pending > 0 && count < length; --_pending) {
                std::uint8_t b = _ring[_source];
                _source = (_source + 1) & (model::N - 1);
                put(out[count++] = b);
            }
        }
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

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
    // The next k bits (1 <= k <= 17), most significant first.
    std::uint32_t take(int k) {
        if (_bitCount < 32) refill();
        std::uint32_t v = static_cast<std::uint32_t>(_bits >> (64 - k));
        _bits <<= k;
        _bitCount -= k;
        return v;
    }

    // Keeps _bits left-aligned with at least 32 valid bits; bits below the valid ones are either zero or the
    // correct following bits, so OR-ing the same bytes in again is harmless.
    void refill() {
        if (_end - _in >= 8) {
            std::uint64_t w = 0;
            for (int i = 0; i < 8; ++i)
                w = w << 8 | _in[i];
            _bits |= w >> _bitCount;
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
        std::uint32_t top = _high - 1;
        std::uint32_t diff = (_low ^ top) & kMask;
        int k = diff == 0 ? 17 : __builtin_clz(diff) - 15;
        if (k > 0) {
            std::uint32_t fill = (1u << k) - 1;
            _low = (_low << k) & kMask;
            top = ((top << k) | fill) & kMask;
            _value = ((_value << k) | take(k)) & kMask;
        }
        // Straddling the middle: low is 01..., high - 1 is 10...; count the bits that keep it so.
        std::uint32_t straddle = (_low & ~top) << 16;  // bit 15 of low/top now at bit 31
        int s = (_low & Q2) == 0 && (top & Q2) != 0 ? __builtin_clz(~straddle) : 0;
        if (s > 0) {
            _low = (_low << s) & (Q2 - 1);
            top = ((top << s) & (Q2 - 1)) | Q2 | ((1u << s) - 1);
            _value = (_value & Q2) | ((_value << s) & (Q2 - 1)) | take(s);
        }
        _high = top + 1;
    }

    int decodeChar() {
        std::uint32_t range = _high - _low;
        std::uint32_t total = _chars.total;
        std::uint32_t x = ((_value - _low + 1) * total - 1) / range;
        std::uint32_t below = 0;
        int sym = _chars.find(x, below);
        std::uint32_t above = below + _chars.freq[sym];
        _high = _low + range * above / total;
        _low += range * below / total;
        renormalise();
        int c = _chars.symToChar[sym];
        _chars.update(sym);
        return c;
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

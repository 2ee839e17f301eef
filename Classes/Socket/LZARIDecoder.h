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
        for (std::uint32_t i = 0; i < model::M + 2; ++i)
            _value = 2 * _value + bit();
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
    std::uint32_t bit() {
        if (_bitCount == 0) refill();
        --_bitCount;
        return static_cast<std::uint32_t>(_bits >> _bitCount) & 1u;
    }

    void refill() {
        if (_end - _in >= 8) {
            _bits = 0;
            for (int i = 0; i < 8; ++i)
                _bits = _bits << 8 | _in[i];
            _in += 8;
        } else {
            _bits = 0;
            for (int i = 0; i < 8; ++i)
                _bits = _bits << 8 | (_in < _end ? *_in++ : 0u);
        }
        _bitCount = 64;
    }

    void renormalise() {
        using model::Q1;
        using model::Q2;
        using model::Q3;
        for (;;) {
            if (_low >= Q2) {
                _value -= Q2;
                _low -= Q2;
                _high -= Q2;
            } else if (_low >= Q1 && _high <= Q3) {
                _value -= Q1;
                _low -= Q1;
                _high -= Q1;
            } else if (_high > Q2) {
                break;
            }
            _low += _low;
            _high += _high;
            _value = 2 * _value + bit();
        }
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

    void put(std::uint8_t b) {
        _ring[_r] = b;
        _r = (_r + 1) & (model::N - 1);
    }

    const std::uint8_t* _in;
    const std::uint8_t* _end;
    std::uint64_t _bits = 0;
    int _bitCount = 0;
    std::uint32_t _low = 0, _high = model::Q4, _value = 0;
    model::CharModel _chars = initialChars();

    // Ring state, used by decodeRing only.
    std::uint8_t _ring[model::N] = {};
    unsigned _r = model::N - model::F;
    unsigned _source = 0;
    unsigned _pending = 0;

    static const model::CharModel& initialChars() {
        static constexpr model::CharModel kInitial{};
        return kInitial;
    }
};

}  // namespace _LZARI

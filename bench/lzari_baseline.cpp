// The reference decoder; see the header.
#include "lzari_baseline.h"

#include <cstring>

namespace lzari_baseline {

// Bits come most significant first; when the mask runs out a new byte is loaded, and past the end
// zeros are fed. The mask starts at 0, so the first call loads a byte.
int Decoder::getBit() {
    if ((_mask >>= 1) == 0) {
        _buffer = _in < _end ? *_in++ : 0;
        _mask = 128;
    }
    return (_buffer & _mask) != 0;
}

// Symbol k stands for character k-1 and every frequency starts at 1, so symCum[k] is N_CHAR-k, 314
// at index 0. Position weights are 10000/(i+200), 49 for the nearest and 2 for the farthest,
// summed from the far end.
void Decoder::startModel() {
    _symCum[N_CHAR] = 0;
    for (int sym = N_CHAR; sym >= 1; sym--) {
        int ch = sym - 1;
        _charToSym[ch] = sym;
        _symToChar[sym] = ch;
        _symFreq[sym] = 1;
        _symCum[sym - 1] = _symCum[sym] + _symFreq[sym];
    }
    _symFreq[0] = 0;
    _positionCum[N] = 0;
    for (int i = N; i >= 1; i--)
        _positionCum[i - 1] = _positionCum[i] + 10000 / (i + 200);
}

// When the total reaches MAX_CUM the frequencies are halved, rounding up so none drops to zero.
// Frequencies stay non-increasing by index, with symFreq[0] at 0 stopping the scan: the symbol
// swaps places with the first of its run of equals before the increment, and every cumulative
// count below that slot grows by one.
void Decoder::updateModel(int sym) {
    int i, c, chI, chSym;
    if (_symCum[0] >= MAX_CUM) {
        c = 0;
        for (i = N_CHAR; i > 0; i--) {
            _symCum[i] = c;
            c += (_symFreq[i] = (_symFreq[i] + 1) >> 1);
        }
        _symCum[0] = c;
    }
    for (i = sym; _symFreq[i] == _symFreq[i - 1]; i--) {
    }
    if (i < sym) {
        chI = _symToChar[i];
        chSym = _symToChar[sym];
        _symToChar[i] = chSym;
        _symToChar[sym] = chI;
        _charToSym[chI] = sym;
        _charToSym[chSym] = i;
    }
    _symFreq[i]++;
    while (--i >= 0)
        _symCum[i]++;
}

// symCum falls as the index grows; this finds the smallest index in 1..N_CHAR whose count is at
// most x.
int Decoder::binarySearchSym(unsigned int x) {
    int i = 1, j = N_CHAR;
    while (i < j) {
        int k = (i + j) / 2;
        if (_symCum[k] > x)
            i = k + 1;
        else
            j = k;
    }
    return i;
}

int Decoder::binarySearchPos(unsigned int x) {
    int i = 1, j = N;
    while (i < j) {
        int k = (i + j) / 2;
        if (_positionCum[k] > x)
            i = k + 1;
        else
            j = k;
    }
    // Position p owns the counts from positionCum[p+1] up to positionCum[p], hence one less than
    // the index found.
    return i - 1;
}

// An interval wholly in the top half, the middle half or the bottom half is shifted and doubled,
// taking one new bit; the loop stops only once the interval straddles Q2 without fitting inside
// the middle half.
void Decoder::renormalize() {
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
        _value = 2 * _value + getBit();
    }
}

int Decoder::decodeChar() {
    unsigned long range = _high - _low;
    // The symbol's span runs from symCum[sym] to symCum[sym-1], so the upper bound comes from
    // sym-1; the model is updated only after the interval is narrowed.
    int sym = binarySearchSym((unsigned int)(((_value - _low + 1) * _symCum[0] - 1) / range));
    _high = _low + (range * _symCum[sym - 1]) / _symCum[0];
    _low += (range * _symCum[sym]) / _symCum[0];
    renormalize();
    int ch = _symToChar[sym];
    updateModel(sym);
    return ch;
}

int Decoder::decodePosition() {
    unsigned long range = _high - _low;
    int position = binarySearchPos((unsigned int)(((_value - _low + 1) * _positionCum[0] - 1) / range));
    _high = _low + (range * _positionCum[position]) / _positionCum[0];
    _low += (range * _positionCum[position + 1]) / _positionCum[0];
    renormalize();
    return position;
}

bool Decoder::decode(const std::uint8_t* in, std::size_t length, std::vector<std::uint8_t>& out) {
    if (length < 4) return false;
    unsigned long textsize = in[0] | in[1] << 8 | in[2] << 16 | (unsigned long)in[3] << 24;
    out.assign(textsize, 0);
    if (textsize == 0) return true;
    _in = in + 4;
    _end = in + length;
    _buffer = 0;
    _mask = 0;
    _low = 0;
    _high = Q4;
    _value = 0;
    for (int i = 0; i < M + 2; i++)
        _value = 2 * _value + getBit();
    startModel();
    std::memset(_text, 0, sizeof _text);
    // The window starts zeroed with the write point at N-F; a code c of 256 or more is a match of
    // length c-255+THRESHOLD, 3 for 256, copied from a position counted back from r, and copying
    // stops at textsize.
    int r = N - F;
    for (unsigned long count = 0; count < textsize;) {
        int c = decodeChar();
        if (c < 256) {
            out[count++] = (std::uint8_t)c;
            _text[r++] = (unsigned char)c;
            r &= (N - 1);
        } else {
            int i = (r - decodePosition() - 1) & (N - 1);
            int j = c - 255 + THRESHOLD;
            for (int k = 0; k < j && count < textsize; k++) {
                c = _text[(i + k) & (N - 1)];
                out[count++] = (std::uint8_t)c;
                _text[r++] = (unsigned char)c;
                r &= (N - 1);
            }
        }
    }
    return true;
}

}  // namespace lzari_baseline

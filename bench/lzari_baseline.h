// Reference LZARI decoder in the plain structure of the 1989 program, for comparison only: bit-serial input,
// cumulative counts updated one by one, the position model built for every stream.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace lzari_baseline {

class Decoder {
public:
    // Decodes a stream (32-bit length, then bits) into `out`; false for fewer than 4 bytes.
    bool decode(const std::uint8_t* in, std::size_t length, std::vector<std::uint8_t>& out);

private:
    enum { N = 4096, F = 60, THRESHOLD = 2, N_CHAR = 256 - THRESHOLD + F, M = 15 };
    static constexpr unsigned long Q1 = 1UL << M, Q2 = 2 * Q1, Q3 = 3 * Q1, Q4 = 4 * Q1, MAX_CUM = Q1 - 1;

    int getBit();
    void startModel();
    void updateModel(int sym);
    int binarySearchSym(unsigned int x);
    int binarySearchPos(unsigned int x);
    // Widens the interval after a symbol, taking in bits as it goes.
    void renormalize();
    int decodeChar();
    int decodePosition();

    const std::uint8_t* _in = nullptr;
    const std::uint8_t* _end = nullptr;
    unsigned int _buffer = 0, _mask = 0;
    unsigned long _low = 0, _high = Q4, _value = 0;
    int _charToSym[N_CHAR], _symToChar[N_CHAR + 1];
    unsigned int _symFreq[N_CHAR + 1], _symCum[N_CHAR + 1], _positionCum[N + 1];
    unsigned char _text[N + F - 1];
};

}  // namespace lzari_baseline

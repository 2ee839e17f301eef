// DES (FIPS 46-3) with its ECB and CBC modes (FIPS 81), three-key EDE and DESX.
#include "DataCenter/Encrypt.h"

#include <array>
#include <cstring>

namespace {

// Bit tables of the standard, positions counted from 1 at the most significant bit.
constexpr uint8_t kInitialPermutation[64] = {58, 50, 42, 34, 26, 18, 10, 2, 60, 52, 44, 36, 28, 20, 12, 4,
                                             62, 54, 46, 38, 30, 22, 14, 6, 64, 56, 48, 40, 32, 24, 16, 8,
                                             57, 49, 41, 33, 25, 17, 9,  1, 59, 51, 43, 35, 27, 19, 11, 3,
                                             61, 53, 45, 37, 29, 21, 13, 5, 63, 55, 47, 39, 31, 23, 15, 7};

// Read by Permute as 32 bits in and 48 out, so some input bits appear twice; RoundFunction XORs
// the 48-bit result with the round's subkey.
constexpr uint8_t kExpansion[48] = {32, 1,  2,  3,  4,  5,  4,  5,  6,  7,  8,  9,  8,  9,  10, 11,
                                    12, 13, 12, 13, 14, 15, 16, 17, 16, 17, 18, 19, 20, 21, 20, 21,
                                    22, 23, 24, 25, 24, 25, 26, 27, 28, 29, 28, 29, 30, 31, 32, 1};

// Only MakeSpTables applies this table, once to each S-box output while building kSp; rounds never
// call it directly.
constexpr uint8_t kRoundPermutation[32] = {16, 7, 20, 21, 29, 12, 28, 17, 1,  15, 23, 26, 5,  18, 31, 10,
                                           2,  8, 24, 14, 32, 27, 3,  9,  19, 13, 30, 6,  22, 11, 4,  25};

// 64 key bits in and 56 out; DesMakeSchedule splits the result into the two 28-bit halves c and d.
constexpr uint8_t kPermutedChoice1[56] = {57, 49, 41, 33, 25, 17, 9,  1,  58, 50, 42, 34, 26, 18,
                                          10, 2,  59, 51, 43, 35, 27, 19, 11, 3,  60, 52, 44, 36,
                                          63, 55, 47, 39, 31, 23, 15, 7,  62, 54, 46, 38, 30, 22,
                                          14, 6,  61, 53, 45, 37, 29, 21, 13, 5,  28, 20, 12, 4};

// Picks 48 of the 56 bits of the rotated c and d to form one round's subkey.
constexpr uint8_t kPermutedChoice2[48] = {14, 17, 11, 24, 1,  5,  3,  28, 15, 6,  21, 10, 23, 19, 12, 4,
                                          26, 8,  16, 7,  27, 20, 13, 2,  41, 52, 31, 37, 47, 55, 30, 40,
                                          51, 45, 33, 48, 44, 49, 39, 56, 34, 53, 46, 42, 50, 36, 29, 32};

// Left rotations of each 28-bit half before each of the 16 rounds; they add up, since c and d stay
// rotated from one round to the next.
constexpr uint8_t kRotations[16] = {1, 1, 2, 2, 2, 2, 2, 2, 1, 2, 2, 2, 2, 2, 2, 1};

// S-boxes as printed: row (outer bits) by column (inner four bits).
constexpr uint8_t kSBoxes[8][4][16] = {{{14, 4, 13, 1, 2, 15, 11, 8, 3, 10, 6, 12, 5, 9, 0, 7},
                                        {0, 15, 7, 4, 14, 2, 13, 1, 10, 6, 12, 11, 9, 5, 3, 8},
                                        {4, 1, 14, 8, 13, 6, 2, 11, 15, 12, 9, 7, 3, 10, 5, 0},
                                        {15, 12, 8, 2, 4, 9, 1, 7, 5, 11, 3, 14, 10, 0, 6, 13}},
                                       {{15, 1, 8, 14, 6, 11, 3, 4, 9, 7, 2, 13, 12, 0, 5, 10},
                                        {3, 13, 4, 7, 15, 2, 8, 14, 12, 0, 1, 10, 6, 9, 11, 5},
                                        {0, 14, 7, 11, 10, 4, 13, 1, 5, 8, 12, 6, 9, 3, 2, 15},
                                        {13, 8, 10, 1, 3, 15, 4, 2, 11, 6, 7, 12, 0, 5, 14, 9}},
                                       {{10, 0, 9, 14, 6, 3, 15, 5, 1, 13, 12, 7, 11, 4, 2, 8},
                                        {13, 7, 0, 9, 3, 4, 6, 10, 2, 8, 5, 14, 12, 11, 15, 1},
                                        {13, 6, 4, 9, 8, 15, 3, 0, 11, 1, 2, 12, 5, 10, 14, 7},
                                        {1, 10, 13, 0, 6, 9, 8, 7, 4, 15, 14, 3, 11, 5, 2, 12}},
                                       {{7, 13, 14, 3, 0, 6, 9, 10, 1, 2, 8, 5, 11, 12, 4, 15},
                                        {13, 8, 11, 5, 6, 15, 0, 3, 4, 7, 2, 12, 1, 10, 14, 9},
                                        {10, 6, 9, 0, 12, 11, 7, 13, 15, 1, 3, 14, 5, 2, 8, 4},
                                        {3, 15, 0, 6, 10, 1, 13, 8, 9, 4, 5, 11, 12, 7, 2, 14}},
                                       {{2, 12, 4, 1, 7, 10, 11, 6, 8, 5, 3, 15, 13, 0, 14, 9},
                                        {14, 11, 2, 12, 4, 7, 13, 1, 5, 0, 15, 10, 3, 9, 8, 6},
                                        {4, 2, 1, 11, 10, 13, 7, 8, 15, 9, 12, 5, 6, 3, 0, 14},
                                        {11, 8, 12, 7, 1, 14, 2, 13, 6, 15, 0, 9, 10, 4, 5, 3}},
                                       {{12, 1, 10, 15, 9, 2, 6, 8, 0, 13, 3, 4, 14, 7, 5, 11},
                                        {10, 15, 4, 2, 7, 12, 9, 5, 6, 1, 13, 14, 0, 11, 3, 8},
                                        {9, 14, 15, 5, 2, 8, 12, 3, 7, 0, 4, 10, 1, 13, 11, 6},
                                        {4, 3, 2, 12, 9, 5, 15, 10, 11, 14, 1, 7, 6, 0, 8, 13}},
                                       {{4, 11, 2, 14, 15, 0, 8, 13, 3, 12, 9, 7, 5, 10, 6, 1},
                                        {13, 0, 11, 7, 4, 9, 1, 10, 14, 3, 5, 12, 2, 15, 8, 6},
                                        {1, 4, 11, 13, 12, 3, 7, 14, 10, 15, 6, 8, 0, 5, 9, 2},
                                        {6, 11, 13, 8, 1, 4, 10, 7, 9, 5, 0, 15, 14, 2, 3, 12}},
                                       {{13, 2, 8, 4, 6, 15, 11, 1, 10, 9, 3, 14, 5, 0, 12, 7},
                                        {1, 15, 13, 8, 10, 3, 7, 4, 12, 5, 6, 11, 0, 14, 9, 2},
                                        {7, 11, 4, 1, 9, 12, 14, 2, 0, 6, 10, 13, 15, 3, 5, 8},
                                        {2, 1, 14, 7, 4, 10, 8, 13, 15, 12, 9, 0, 3, 5, 6, 11}}};

// Output bit j (from the most significant of outBits) is input bit table[j] (from the most significant of
// inBits).
constexpr uint64_t Permute(uint64_t in, int inBits, const uint8_t* table, int outBits) {
    // Bits are counted as in the standard: table value 1 reads bit inBits-1 of in (the top bit)
    // and value inBits reads bit 0. Each step shifts out left, so table[0] ends up as bit
    // outBits-1. For example, Permute(x, 32, kExpansion, 48) starts with table value 32, which
    // copies bit 0 of x into bit 47 of the result. Table values must lie in 1..inBits.
    uint64_t out = 0;
    for (int j = 0; j < outBits; ++j) {
        out = (out << 1) | ((in >> (inBits - table[j])) & 1u);
    }
    return out;
}

// Output position table[j] of the inverse reads input position j+1, so applying both tables
// returns every bit to its place. This holds only when table is a permutation of 1..64. For
// example, kInitialPermutation[0] is 58, so inverse[57] is 1.
constexpr std::array<uint8_t, 64> InverseOf(const uint8_t (&table)[64]) {
    std::array<uint8_t, 64> inverse{};
    for (int j = 0; j < 64; ++j) {
        inverse[table[j] - 1] = static_cast<uint8_t>(j + 1);
    }
    return inverse;
}

// Built at compile time from the initial permutation, so the final permutation always undoes it
// exactly.
constexpr std::array<uint8_t, 64> kFinalPermutation = InverseOf(kInitialPermutation);

// Each S-box merged with the round permutation, so a round is eight look-ups and XORs.
using SpTables = std::array<std::array<uint32_t, 64>, 8>;

// For each box and 6-bit input, the row comes from the outer bits 5 and 0, and the column from
// bits 4..1. For example, six = 33 gives row ((33>>4)&2)|1 = 3 and column (33>>1)&15 = 0. The
// nibble sits at the box's place in a 32-bit word (box 0 in bits 31..28, box 7 in bits 3..0)
// before the permutation. The permutation only moves bits, so permuting the XOR of eight nibbles
// equals the XOR of their permuted entries.
constexpr SpTables MakeSpTables() {
    SpTables sp{};
    for (int box = 0; box < 8; ++box) {
        for (int six = 0; six < 64; ++six) {
            const int row = ((six >> 4) & 2) | (six & 1);
            const int column = (six >> 1) & 15;
            const uint64_t nibble = static_cast<uint64_t>(kSBoxes[box][row][column]) << (28 - 4 * box);
            sp[box][six] = static_cast<uint32_t>(Permute(nibble, 32, kRoundPermutation, 32));
        }
    }
    return sp;
}

// constexpr, so the tables cost nothing at run time.
constexpr SpTables kSp = MakeSpTables();

uint32_t RoundFunction(uint32_t right, uint64_t subkey) {
    // The 48-bit value holds box 0's six bits at bits 47..42 and box 7's at bits 5..0, hence the
    // shift 42 - 6 * box below.
    const uint64_t mixed = Permute(right, 32, kExpansion, 48) ^ subkey;
    uint32_t out = 0;
    for (int box = 0; box < 8; ++box) {
        out ^= kSp[box][(mixed >> (42 - 6 * box)) & 63];
    }
    return out;
}

// Both directions run these same 16 Feistel rounds; only the order of subkeys in schedule decides
// whether a block is enciphered or deciphered.
uint64_t CryptBlock(const DesKeySchedule& schedule, uint64_t block) {
    const uint64_t permuted = Permute(block, 64, kInitialPermutation, 64);
    uint32_t left = static_cast<uint32_t>(permuted >> 32);
    uint32_t right = static_cast<uint32_t>(permuted);
    for (uint64_t subkey : schedule.subkeys) {
        const uint32_t next = left ^ RoundFunction(right, subkey);
        left = right;
        right = next;
    }
    // The halves are swapped after the last round (right goes high). This lets the same routine
    // decipher when it is given the subkeys in reverse order.
    const uint64_t preOutput = (static_cast<uint64_t>(right) << 32) | left;
    return Permute(preOutput, 64, kFinalPermutation.data(), 64);
}

// Big-endian: byte 0 becomes the most significant byte, in line with the tables' numbering from
// the top bit.
uint64_t Load64(const uint8_t* bytes) {
    uint64_t value = 0;
    for (int i = 0; i < 8; ++i) {
        value = (value << 8) | bytes[i];
    }
    return value;
}

// Writes the high byte to bytes[0], the inverse of Load64.
void Store64(uint64_t value, uint8_t* bytes) {
    for (int i = 7; i >= 0; --i) {
        bytes[i] = static_cast<uint8_t>(value);
        value >>= 8;
    }
}

// words[0] is the high half; the contexts keep the chain, the IV and the whitening as such word
// pairs.
uint64_t Join(const uint32_t words[2]) {
    return (static_cast<uint64_t>(words[0]) << 32) | words[1];
}

void Split(uint64_t value, uint32_t words[2]) {
    words[0] = static_cast<uint32_t>(value >> 32);
    words[1] = static_cast<uint32_t>(value);
}

// The CBC walk shared by the three ciphers: chain before enciphering, after deciphering.
template <typename Crypt>
int CbcWalk(uint32_t chainWords[2], bool encipher, uint8_t* out, const uint8_t* in, size_t length,
            Crypt crypt) {
    // Checked before anything is read or written, so a rejected call leaves out and the chain
    // unchanged.
    if (length % 8 != 0) {
        return 1;
    }
    // The chain is written back at the end, so consecutive calls continue one CBC stream: 16 bytes
    // and then 8 bytes give the same output as 24 bytes in one call.
    uint64_t chain = Join(chainWords);
    for (size_t offset = 0; offset < length; offset += 8) {
        const uint64_t block = Load64(in + offset);  // read before out, which may be the same memory
        if (encipher) {
            // Enciphering: C_i = E(P_i ^ C_{i-1}), and the new chain is the block just produced.
            chain = crypt(block ^ chain);
            Store64(chain, out + offset);
        } else {
            // Deciphering: P_i = D(C_i) ^ C_{i-1}. The chain takes the ciphertext from block,
            // because out may already have overwritten it.
            Store64(crypt(block) ^ chain, out + offset);
            chain = block;
        }
    }
    Split(chain, chainWords);
    return 0;
}

// Chain and saved IV start equal; the reset functions copy savedIv back into chain.
void LoadIv(const uint8_t iv[8], uint32_t chain[2], uint32_t savedIv[2]) {
    Split(Load64(iv), chain);
    Split(Load64(iv), savedIv);
}

int Direction(int direction) {
    // Any value other than kDesEncipher, such as 2 or -1, counts as deciphering.
    return direction == kDesEncipher ? kDesEncipher : kDesDecipher;
}

}  // namespace

void DesMakeSchedule(DesKeySchedule& schedule, const uint8_t key[8], int direction) {
    const uint64_t choice = Permute(Load64(key), 64, kPermutedChoice1, 56);
    uint32_t c = static_cast<uint32_t>(choice >> 28) & 0x0FFFFFFFu;
    uint32_t d = static_cast<uint32_t>(choice) & 0x0FFFFFFFu;
    uint64_t enciphering[16];
    for (int round = 0; round < 16; ++round) {
        const int r = kRotations[round];
        // Rotation within 28 bits. For example, c = 0x8000001 with r = 2 gives (0x20000004 | 0x2)
        // & 0x0FFFFFFF = 0x6: bit 27 wraps to bit 1 and bit 0 moves to bit 2.
        c = ((c << r) | (c >> (28 - r))) & 0x0FFFFFFFu;
        d = ((d << r) | (d >> (28 - r))) & 0x0FFFFFFFu;
        enciphering[round] = Permute((static_cast<uint64_t>(c) << 28) | d, 56, kPermutedChoice2, 48);
    }
    for (int round = 0; round < 16; ++round) {
        // Deciphering uses the enciphering subkeys in reverse order, which is all that CryptBlock
        // needs to run backwards.
        schedule.subkeys[round] = direction == kDesEncipher ? enciphering[round] : enciphering[15 - round];
    }
}

int DesEcb(const DesKeySchedule& schedule, uint8_t* out, const uint8_t* in, size_t length) {
    if (length % 8 != 0) {
        return 1;
    }
    for (size_t offset = 0; offset < length; offset += 8) {
        // The block is loaded before Store64 writes it, so out may be the same memory as in.
        Store64(CryptBlock(schedule, Load64(in + offset)), out + offset);
    }
    return 0;
}

void DesSetKey(DesCbcContext& context, const uint8_t key[8], const uint8_t iv[8], int direction) {
    // The direction is normalized first, because the schedule is built from the stored value;
    // setting a key also puts the chain back to the IV.
    context.direction = Direction(direction);
    LoadIv(iv, context.chain, context.savedIv);
    DesMakeSchedule(context.schedule, key, context.direction);
}

int DesCbc(DesCbcContext& context, uint8_t* out, const uint8_t* in, size_t length) {
    return CbcWalk(context.chain, context.direction == kDesEncipher, out, in, length,
                   [&](uint64_t block) { return CryptBlock(context.schedule, block); });
}

void DesResetIv(DesCbcContext& context) {
    // Rewinding to the saved IV lets a new message start with the same key without rebuilding the
    // schedule.
    std::memcpy(context.chain, context.savedIv, sizeof context.chain);
}

void TripleDesSetKey(TripleDesCbcContext& context, const uint8_t key[24], const uint8_t iv[8],
                     int direction) {
    context.direction = Direction(direction);
    LoadIv(iv, context.chain, context.savedIv);
    // Enciphering applies E(k1), D(k2), E(k3) in that order; deciphering applies the inverses in
    // reverse, D(k3), E(k2), D(k1). With three equal keys the result equals single DES with that
    // key.
    if (context.direction == kDesEncipher) {
        DesMakeSchedule(context.schedules[0], key, kDesEncipher);
        DesMakeSchedule(context.schedules[1], key + 8, kDesDecipher);
        DesMakeSchedule(context.schedules[2], key + 16, kDesEncipher);
    } else {
        DesMakeSchedule(context.schedules[0], key + 16, kDesDecipher);
        DesMakeSchedule(context.schedules[1], key + 8, kDesEncipher);
        DesMakeSchedule(context.schedules[2], key, kDesDecipher);
    }
}

int TripleDesCbc(TripleDesCbcContext& context, uint8_t* out, const uint8_t* in, size_t length) {
    // CBC wraps the whole three-stage block operation, so chaining happens once per block and not
    // between the stages.
    return CbcWalk(context.chain, context.direction == kDesEncipher, out, in, length, [&](uint64_t block) {
        for (const DesKeySchedule& schedule : context.schedules) {
            block = CryptBlock(schedule, block);
        }
        return block;
    });
}

void TripleDesResetIv(TripleDesCbcContext& context) {
    std::memcpy(context.chain, context.savedIv, sizeof context.chain);
}

void DesxSetKey(DesxCbcContext& context, const uint8_t key[24], const uint8_t iv[8], int direction) {
    context.direction = Direction(direction);
    LoadIv(iv, context.chain, context.savedIv);
    DesMakeSchedule(context.schedule, key, context.direction);
    // The whitening words are read big-endian like the data blocks, then split into high and low
    // words.
    Split(Load64(key + 8), context.inWhitening);
    Split(Load64(key + 16), context.outWhitening);
}

int DesxCbc(DesxCbcContext& context, uint8_t* out, const uint8_t* in, size_t length) {
    const uint64_t inWhitening = Join(context.inWhitening);
    const uint64_t outWhitening = Join(context.outWhitening);
    // Enciphering computes E(P ^ in) ^ out. Deciphering undoes it in reverse, D(C ^ out) ^ in, and
    // CBC chains around the whitened cipher.
    if (context.direction == kDesEncipher) {
        return CbcWalk(context.chain, true, out, in, length, [&](uint64_t block) {
            return CryptBlock(context.schedule, block ^ inWhitening) ^ outWhitening;
        });
    }
    return CbcWalk(context.chain, false, out, in, length, [&](uint64_t block) {
        return CryptBlock(context.schedule, block ^ outWhitening) ^ inWhitening;
    });
}

void DesxResetIv(DesxCbcContext& context) {
    std::memcpy(context.chain, context.savedIv, sizeof context.chain);
}

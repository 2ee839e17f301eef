// XXTEA with delta 0x9E3779B9 and 6 + 52/n passes; byte strings are packed little-endian into 32-bit words.
#include "xxtea.h"

#include <cstring>
#include <vector>

namespace {

constexpr uint32_t kDelta = 0x9E3779B9u;

// The key word is picked by (p & 3) ^ e, so the four key words rotate across positions, and e
// rotates them again each round.
inline uint32_t mx(uint32_t sum, uint32_t y, uint32_t z, uint32_t p, uint32_t e, const uint32_t* k) {
    return (((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4))) ^ ((sum ^ y) + (k[(p & 3) ^ e] ^ z));
}

void encryptWords(uint32_t* v, uint32_t n, const uint32_t* k) {
    if (n < 2) return;
    // For example, n = 2 gives 6 + 26 = 32 rounds, and n = 60 gives 6 + 0 = 6 rounds. Fewer than
    // two words are left unchanged.
    uint32_t rounds = 6 + 52 / n, sum = 0, z = v[n - 1], y;
    while (rounds-- > 0) {
        sum += kDelta;
        uint32_t e = (sum >> 2) & 3, p;
        for (p = 0; p < n - 1; ++p) {
            y = v[p + 1];
            // z carries the word just updated into the mix for the next word. After the loop, p
            // equals n - 1 for the last word, which mixes with v[0].
            z = v[p] += mx(sum, y, z, p, e, k);
        }
        y = v[0];
        z = v[n - 1] += mx(sum, y, z, p, e, k);
    }
}

void decryptWords(uint32_t* v, uint32_t n, const uint32_t* k) {
    if (n < 2) return;
    // Decryption starts from the sum reached after the last encryption round (wrapping mod 2^32).
    // It then undoes the words in reverse order, last to first.
    uint32_t rounds = 6 + 52 / n, sum = rounds * kDelta, y = v[0], z;
    while (rounds-- > 0) {
        uint32_t e = (sum >> 2) & 3, p;
        for (p = n - 1; p > 0; --p) {
            z = v[p - 1];
            y = v[p] -= mx(sum, y, z, p, e, k);
        }
        z = v[n - 1];
        y = v[0] -= mx(sum, y, z, p, e, k);
        // The sum is decreased after each round, mirroring encryption, which increases it before
        // each round.
        sum -= kDelta;
    }
}

// Packs bytes into ceil(length / 4) words, plus one word holding the length when asked.
std::vector<uint32_t> toWords(const unsigned char* data, uint32_t length, bool appendLength) {
    // For example, length 5 gives n = 2. Bytes 0 to 3 fill word 0, least significant byte first,
    // and byte 4 lands in the low byte of word 1. The length word makes 3 words.
    uint32_t n = (length + 3) / 4;
    std::vector<uint32_t> words(n + (appendLength ? 1 : 0), 0);
    for (uint32_t i = 0; i < length; ++i)
        words[i >> 2] |= static_cast<uint32_t>(data[i]) << ((i & 3) * 8);
    if (appendLength) words[n] = length;
    return words;
}

void keyWords(const unsigned char* key, int32_t keyLength, uint32_t out[4]) {
    unsigned char fixed[16] = {};
    if (key && keyLength > 0) std::memcpy(fixed, key, keyLength < 16 ? keyLength : 16);
    for (int i = 0; i < 4; ++i) {
        out[i] = static_cast<uint32_t>(fixed[4 * i]) | static_cast<uint32_t>(fixed[4 * i + 1]) << 8 |
                 static_cast<uint32_t>(fixed[4 * i + 2]) << 16 |
                 static_cast<uint32_t>(fixed[4 * i + 3]) << 24;
    }
}

unsigned char* toBytes(const uint32_t* words, uint32_t count) {
    // One extra byte is allocated for the terminating zero. The caller owns the block and frees it
    // with delete[].
    auto* out = new unsigned char[static_cast<size_t>(count) + 1];
    for (uint32_t i = 0; i < count; ++i)
        out[i] = static_cast<unsigned char>(words[i >> 2] >> ((i & 3) * 8));
    out[count] = 0;
    return out;
}

}  // namespace

unsigned char* xxteaFixKey(const unsigned char* key, int32_t length) {
    auto* fixed = new unsigned char[16]();
    if (key && length > 0) std::memcpy(fixed, key, length < 16 ? length : 16);
    return fixed;
}

unsigned char* xxteaEncrypt(const unsigned char* data, int32_t length, const unsigned char* key,
                            int32_t keyLength, int32_t* outLength) {
    if (outLength) *outLength = 0;
    // The bound keeps the output size within int32. For example, INT32_MAX - 8 bytes give
    // 536870910 words, plus one, times 4, which is 2147483644.
    if (!data || length < 0 || length > INT32_MAX - 8) return nullptr;
    uint32_t k[4];
    keyWords(key, keyLength, k);
    std::vector<uint32_t> words = toWords(data, static_cast<uint32_t>(length), true);
    encryptWords(words.data(), static_cast<uint32_t>(words.size()), k);
    // The result is always a multiple of 4 and includes the length word. For example, 5 bytes
    // encrypt to 12.
    uint32_t count = static_cast<uint32_t>(words.size()) * 4;
    if (outLength) *outLength = static_cast<int32_t>(count);
    return toBytes(words.data(), count);
}

unsigned char* xxteaDecrypt(const unsigned char* data, int32_t length, const unsigned char* key,
                            int32_t keyLength, int32_t* outLength) {
    if (outLength) *outLength = 0;
    if (!data || length < 5) return nullptr;  // fewer than two words cannot hold text and its length
    uint32_t k[4];
    keyWords(key, keyLength, k);
    // Trailing bytes of a length that is not a multiple of 4 are zero-padded into the last word.
    std::vector<uint32_t> words = toWords(data, static_cast<uint32_t>(length), false);
    uint32_t n = static_cast<uint32_t>(words.size());
    decryptWords(words.data(), n, k);
    uint64_t m = words[n - 1];
    uint64_t total = static_cast<uint64_t>(n) * 4;
    // m is accepted only if total - 7 ≤ m ≤ total - 4, meaning the text fits before the length
    // word with at most 3 padding bytes. For example, with 12 bytes, m = 5 through 8 pass and m =
    // 4 is rejected.
    if (m + 7 < total || m + 4 > total) return nullptr;
    if (outLength) *outLength = static_cast<int32_t>(m);
    return toBytes(words.data(), static_cast<uint32_t>(m));
}

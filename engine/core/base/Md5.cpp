// MD5 over 64-byte blocks, and file digests read in large blocks.
#include "base/Md5.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace cocos2d {

namespace {

// floor(|sin(i + 1)| * 2^32)
constexpr std::uint32_t kSines[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

// Rotation counts, with one row per round of 16 steps and one column per step modulo 4, indexed
// that way in block.
constexpr int kShifts[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

// Counts passed here range from 4 to 23, so neither shift is by 32 or more.
std::uint32_t rotateLeft(std::uint32_t value, int count) {
    return (value << count) | (value >> (32 - count));
}

// 65536 is a multiple of 64, so a full read is a whole number of 64-byte blocks.
constexpr std::size_t kFileBlock = 1 << 16;

}  // namespace

// Starting state. Zeroing _length also empties _pending in effect, because update finds the
// pending bytes from _length % 64.
void Md5::reset() {
    _state[0] = 0x67452301u;
    _state[1] = 0xefcdab89u;
    _state[2] = 0x98badcfeu;
    _state[3] = 0x10325476u;
    _length = 0;
}

void Md5::block(const unsigned char* data) {
    std::uint32_t words[16];
    // Words are assembled little-endian whatever the host's byte order: bytes 01 02 03 04 become
    // 0x04030201.
    for (int i = 0; i < 16; ++i)
        words[i] = static_cast<std::uint32_t>(data[i * 4]) |
                   static_cast<std::uint32_t>(data[i * 4 + 1]) << 8 |
                   static_cast<std::uint32_t>(data[i * 4 + 2]) << 16 |
                   static_cast<std::uint32_t>(data[i * 4 + 3]) << 24;
    std::uint32_t a = _state[0], b = _state[1], c = _state[2], d = _state[3];
    for (int i = 0; i < 64; ++i) {
        // round is 0 to 3 for steps 0-15, 16-31, 32-47 and 48-63; it picks the mixing function,
        // the word order g and the row of shifts.
        const int round = i / 16;
        std::uint32_t f;
        int g;
        switch (round) {
            case 0:
                f = (b & c) | (~b & d);
                g = i;
                break;
            case 1:
                f = (d & b) | (~d & c);
                // Example: step 16 gives g = 81 % 16 = 1, and step 17 gives g = 86 % 16 = 6.
                g = (5 * i + 1) % 16;
                break;
            case 2:
                f = b ^ c ^ d;
                g = (3 * i + 5) % 16;
                break;
            default:
                f = c ^ (b | ~d);
                g = (7 * i) % 16;
                break;
        }
        // Rotates the four registers: the new b is computed from the old a, b, c and d, and the
        // old d becomes the new a.
        const std::uint32_t next = d;
        d = c;
        c = b;
        b = b + rotateLeft(a + f + kSines[i] + words[g], kShifts[round][i % 4]);
        a = next;
    }
    // Adds this block's result to the running state, so every block's output depends on all the
    // blocks before it.
    _state[0] += a;
    _state[1] += b;
    _state[2] += c;
    _state[3] += d;
}

void Md5::update(const void* data, std::size_t length) {
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    // Counts the bytes already waiting in _pending from the total so far; for example, after 70
    // bytes, 6 are waiting.
    std::size_t used = static_cast<std::size_t>(_length % 64);
    // The total counts every byte given, before any block is processed.
    _length += length;
    if (used > 0) {
        // Tops up the pending block first. For example, with 6 pending and 100 new bytes, 58 are
        // taken and 42 are left for the loop below.
        const std::size_t take = length < 64 - used ? length : 64 - used;
        std::memcpy(_pending + used, bytes, take);
        bytes += take;
        length -= take;
        used += take;
        // Still short of 64 bytes, so the bytes wait for the next call.
        if (used < 64) return;
        block(_pending);
    }
    for (; length >= 64; bytes += 64, length -= 64)
        block(bytes);
    // The tail of fewer than 64 bytes starts a fresh pending block at offset 0, because any
    // earlier pending block was just consumed.
    if (length > 0) std::memcpy(_pending, bytes, length);
}

void Md5::finish(unsigned char digest[16]) {
    // The bit count is taken before padding, because the update calls below add the padding and
    // length bytes to _length too.
    const std::uint64_t bits = _length * 8;
    // Only the first byte is 0x80 and the rest are zero. The longest padding used is 64 bytes
    // (when 56 bytes are pending), which fits.
    unsigned char padding[72] = {0x80};
    const std::size_t used = static_cast<std::size_t>(_length % 64);
    // Pads to byte 56 of a block so the 8 length bytes end it exactly. With 10 pending the padding
    // is 46 bytes; with 60 pending it is 60 bytes, so 128 bytes in all make two blocks.
    const std::size_t padLength = used < 56 ? 56 - used : 120 - used;
    update(padding, padLength);
    unsigned char lengthBytes[8];
    for (int i = 0; i < 8; ++i)
        lengthBytes[i] = static_cast<unsigned char>(bits >> (8 * i));
    update(lengthBytes, 8);
    // Digest bytes come out of each state word little-endian, word 0 first.
    for (int i = 0; i < 16; ++i)
        digest[i] = static_cast<unsigned char>(_state[i / 4] >> (8 * (i % 4)));
    // Resets so the object is immediately reusable.
    reset();
}

std::string Md5::finishHex() {
    unsigned char digest[16];
    finish(digest);
    static const char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char byte : digest) {
        // The high nibble comes first, so byte 0x0f becomes "0f".
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 0xfu];
    }
    return hex;
}

std::string md5Hex(const std::string& bytes) {
    Md5 md5;
    md5.update(bytes.data(), bytes.size());
    return md5.finishHex();
}

bool md5HexOfFile(const std::string& path, std::string& hex, const std::atomic<bool>* cancelled) {
    // O_CLOEXEC keeps the descriptor out of any child process started while the file is open.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    Md5 md5;
    std::vector<char> buffer(kFileBlock);
    bool ok = true;
    for (;;) {
        // Checked before each read, so after cancellation at most the block already in progress is
        // still processed.
        if (cancelled && cancelled->load()) {
            ok = false;
            break;
        }
        const ssize_t n = ::read(fd, buffer.data(), buffer.size());
        // A read interrupted by a signal is retried rather than treated as a failure.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // Zero means end of file and success; a negative result with any other errno fails the
            // whole digest.
            ok = n == 0;
            break;
        }
        md5.update(buffer.data(), static_cast<std::size_t>(n));
    }
    ::close(fd);
    // On failure or cancellation hex is left untouched.
    if (ok) hex = md5.finishHex();
    return ok;
}

}  // namespace cocos2d

// The hex XOR scrambler: encoding with random pad bytes, and decoding with every check of the form.
#include "DataCenter/XorHexScrambler.h"

#include <cstddef>
#include <cstdint>
#include <random>

namespace {

constexpr std::size_t kDigitsPerGroup = 4;
constexpr std::size_t kGroupsPerBlock = 8;
constexpr std::size_t kLengthBytes = 2;
constexpr std::size_t kMaxSource = 0xFFFF;

std::uint8_t randomByte() {
    thread_local std::mt19937 generator{std::random_device{}()};
    return static_cast<std::uint8_t>(generator() & 0xFF);
}

// The number of groups that hold a text of this length with its length bytes: whole blocks of eight.
std::size_t groupsFor(std::size_t sourceLength) {
    const std::size_t bytes = kLengthBytes + sourceLength;
    return (bytes + kGroupsPerBlock - 1) / kGroupsPerBlock * kGroupsPerBlock;
}

void appendHexByte(std::string& out, std::uint8_t byte) {
    static const char kDigits[] = "0123456789ABCDEF";
    out += kDigits[byte >> 4];
    out += kDigits[byte & 0x0F];
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The byte of two digits; false when either is no hexadecimal digit.
bool readHexByte(std::string_view digits, std::uint8_t* out) {
    const int high = hexValue(digits[0]);
    const int low = hexValue(digits[1]);
    if (high < 0 || low < 0) return false;
    *out = static_cast<std::uint8_t>(high << 4 | low);
    return true;
}

}  // namespace

bool XorHexEncode(std::string_view source, std::string& out) {
    out.clear();
    if (source.empty() || source.size() > kMaxSource) return false;
    const std::size_t groups = groupsFor(source.size());
    out.reserve(groups * kDigitsPerGroup);
    for (std::size_t i = 0; i < groups; ++i) {
        std::uint8_t byte = 0;
        if (i == 0)
            byte = static_cast<std::uint8_t>(source.size() >> 8);
        else if (i == 1)
            byte = static_cast<std::uint8_t>(source.size() & 0xFF);
        else if (i - kLengthBytes < source.size())
            byte = static_cast<std::uint8_t>(source[i - kLengthBytes]);
        else
            byte = randomByte();
        const std::uint8_t pad = randomByte();
        appendHexByte(out, pad);
        appendHexByte(out, byte ^ pad);
    }
    return true;
}

bool XorHexDecode(std::string_view scrambled, std::string& out) {
    out.clear();
    if (scrambled.empty() || scrambled.size() % (kDigitsPerGroup * kGroupsPerBlock) != 0) return false;
    const std::size_t groups = scrambled.size() / kDigitsPerGroup;
    std::string bytes;
    bytes.reserve(groups);
    for (std::size_t i = 0; i < groups; ++i) {
        std::uint8_t pad = 0, masked = 0;
        const std::string_view group = scrambled.substr(i * kDigitsPerGroup, kDigitsPerGroup);
        if (!readHexByte(group.substr(0, 2), &pad) || !readHexByte(group.substr(2, 2), &masked)) return false;
        bytes += static_cast<char>(pad ^ masked);
    }
    const std::size_t wSize = static_cast<std::size_t>(static_cast<std::uint8_t>(bytes[0])) << 8 |
                              static_cast<std::uint8_t>(bytes[1]);
    // A text is never empty, and its groups are exactly the blocks that hold it: anything else was not made
    // by the encoder (or was cut or padded on the way).
    if (wSize == 0 || groupsFor(wSize) != groups) return false;
    out.assign(bytes, kLengthBytes, wSize);
    return true;
}

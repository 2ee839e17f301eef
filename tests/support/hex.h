// Hexadecimal text to bytes and back, for the byte layouts written beside the tests' inputs.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Blanks and other characters between the digit pairs are passed over, so a layout may be written in groups.
inline std::vector<uint8_t> FromHex(std::string_view hex) {
    std::vector<uint8_t> bytes;
    int high = -1;
    for (char c : hex) {
        int digit;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else if (c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        } else {
            continue;
        }
        if (high < 0) {
            high = digit;
        } else {
            bytes.push_back(static_cast<uint8_t>(high * 16 + digit));
            high = -1;
        }
    }
    return bytes;
}

inline std::string FromHexText(std::string_view hex) {
    const std::vector<uint8_t> bytes = FromHex(hex);
    return std::string(bytes.begin(), bytes.end());
}

inline std::string ToHex(const uint8_t* bytes, size_t size) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (size_t i = 0; i < size; ++i) {
        hex += kDigits[bytes[i] >> 4];
        hex += kDigits[bytes[i] & 15];
    }
    return hex;
}

inline std::string ToHex(const void* bytes, size_t size) {
    return ToHex(static_cast<const uint8_t*>(bytes), size);
}

inline std::string ToHex(const std::vector<uint8_t>& bytes) {
    return ToHex(bytes.data(), bytes.size());
}

inline std::string ToHex(std::string_view text) {
    return ToHex(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

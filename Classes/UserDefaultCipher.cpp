// The cipher of enciphered user-default strings: key material from an extra text, DES-CBC, hexadecimal
// storage.
#include "UserDefaultCipher.h"

#include <algorithm>
#include <vector>

#include "DataCenter/Encrypt.h"

namespace {

// When no zero byte is present, find gives npos and the whole view is kept.
std::string_view UpToZero(std::string_view text) {
    return text.substr(0, text.find('\0'));
}

// Stored texts were always read leniently: a character that is not a hexadecimal digit counts as 0.
uint8_t HexValue(char digit) {
    if (digit >= '0' && digit <= '9') {
        return static_cast<uint8_t>(digit - '0');
    }
    if (digit >= 'a' && digit <= 'f') {
        return static_cast<uint8_t>(digit - 'a' + 10);
    }
    if (digit >= 'A' && digit <= 'F') {
        return static_cast<uint8_t>(digit - 'A' + 10);
    }
    return 0;
}

}  // namespace

UserDefaultKeyMaterial BuildUserDefaultKey(const std::array<uint8_t, 16>& recordAtImei,
                                           const std::array<uint8_t, 16>& mask, std::string_view extra) {
    UserDefaultKeyMaterial key;
    // Each of the 16 bytes is XORed with its mask byte.
    for (size_t i = 0; i < key.size(); ++i) {
        key[i] = recordAtImei[i] ^ mask[i];
    }
    extra = UpToZero(extra);
    // A short extra changes only the leading bytes: "ab" alters bytes 0 and 1 and leaves the other
    // 14 as they were.
    for (size_t i = 0; i < extra.size() && i < key.size(); ++i) {
        key[i] ^= static_cast<uint8_t>(extra[i]);
    }
    return key;
}

std::string EncipherUserDefaultString(std::string_view value, const UserDefaultKeyMaterial& key) {
    value = UpToZero(value);
    if (value.empty()) {
        return std::string();
    }
    // Rounded up to whole 8-byte blocks: 5 bytes become 8, 8 stay 8, and 9 become 16. The zero
    // padding is what the decipher step cuts off.
    std::vector<uint8_t> block((value.size() + 7) / 8 * 8, 0);
    std::copy(value.begin(), value.end(), block.begin());
    DesCbcContext context{};
    DesSetKey(context, key.data(), key.data(), kDesEncipher);
    DesCbc(context, block.data(), block.data(), block.size());

    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(block.size() * 2);
    for (uint8_t byte : block) {
        // The high nibble comes first, so byte 0x3c is stored as "3c".
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 15];
    }
    return hex;
}

std::string DecipherUserDefaultString(std::string_view stored, const UserDefaultKeyMaterial& key) {
    // Each 8-byte block is 16 digits, so 32 digits are accepted and 24 are rejected.
    if (stored.empty() || stored.size() % 16 != 0) {
        return std::string();
    }
    std::vector<uint8_t> block(stored.size() / 2);
    for (size_t i = 0; i < block.size(); ++i) {
        block[i] = static_cast<uint8_t>(HexValue(stored[2 * i]) << 4 | HexValue(stored[2 * i + 1]));
    }
    DesCbcContext context{};
    DesSetKey(context, key.data(), key.data(), kDesDecipher);
    DesCbc(context, block.data(), block.data(), block.size());
    std::string value(block.begin(), block.end());
    // Cutting at the first zero removes the padding. Encipher already stopped the value at its own
    // first zero byte, so no real content is lost.
    return std::string(UpToZero(value));
}

// The cipher of enciphered user-default strings: key material from an extra text, DES-CBC, hexadecimal
// storage.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

using UserDefaultKeyMaterial = std::array<uint8_t, 16>;

// The 16 bytes of the desktop device record that begin at its szIMEI field, XORed with mask, then XORed from
// the first byte with extra (up to its first zero byte, at most 16 bytes). Bytes 0-7 are both the DES key and
// the IV.
UserDefaultKeyMaterial BuildUserDefaultKey(const std::array<uint8_t, 16>& recordAtImei,
                                           const std::array<uint8_t, 16>& mask, std::string_view extra);

// The stored form of value (up to its first zero byte): zero-padded to whole 8-byte blocks, enciphered, two
// lower-case hexadecimal digits per byte. An empty value gives "".
std::string EncipherUserDefaultString(std::string_view value, const UserDefaultKeyMaterial& key);

// The value back from its stored form, up to the first zero byte deciphered; "" when the stored text is empty
// or not a whole number of 16-digit blocks. A wrong key gives garbage that nothing detects.
std::string DecipherUserDefaultString(std::string_view stored, const UserDefaultKeyMaterial& key);

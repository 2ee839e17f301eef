// Enciphered strings in the user-default store, keyed by the device placeholders, the mask and an extra text;
// and the design size.
#pragma once

#include <string>

// Stores value under key enciphered with the key material of extra (an empty value stores "").
void SetEncryptedString(const std::string& key, const std::string& value, const std::string& extra);

// The value stored under key, deciphered with the key material of extra; "" when nothing or a text of the
// wrong length is stored. Another extra text gives garbage (up to its first zero byte), as nothing detects
// it.
std::string GetEncryptedString(const std::string& key, const std::string& extra);

// The scripts' design size; the desktop shell keeps its ratio at start-up.
constexpr int kDesignWidth = 1280;
constexpr int kDesignHeight = 720;
int GetDesignWidth();
int GetDesignHeight();

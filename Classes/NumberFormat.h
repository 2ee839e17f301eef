// Currency amounts as text: grouped digits, Chinese capital numerals and the short
// ten-thousand/hundred-million form.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// prefix, "-" for a negative value, then the digits with "," between groups of three: 1234567 -> "1,234,567".
std::string FormatNumberGrouped(int64_t value, std::string_view prefix = {});

// The magnitude in capital numerals, as code page 936 bytes; 0 gives "". The sign is dropped.
std::string NumberToChineseUpper(int64_t value);

// The short form ("2万", "1.23万", "1.50亿", "9999", "-3万"), as code page 936 bytes.
std::string FormatNumberAround(int64_t value);

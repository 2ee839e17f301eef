// Currency amounts as text: grouped digits, Chinese capital numerals and the short
// ten-thousand/hundred-million form.
#include "NumberFormat.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// The scripts of every platform receive these words as code page 936 bytes, so they leave here in that form.
struct Cp936Word {
    const char* utf8;
    const char* cp936;
};

constexpr Cp936Word kCp936Words[] = {
    {"零", "\xc1\xe3"}, {"壹", "\xd2\xbc"}, {"贰", "\xb7\xa1"}, {"叁", "\xc8\xfe"}, {"肆", "\xcb\xc1"},
    {"伍", "\xce\xe9"}, {"陆", "\xc2\xbd"}, {"柒", "\xc6\xe2"}, {"捌", "\xb0\xc6"}, {"玖", "\xbe\xc1"},
    {"拾", "\xca\xb0"}, {"佰", "\xb0\xdb"}, {"仟", "\xc7\xaa"}, {"万", "\xcd\xf2"}, {"亿", "\xd2\xda"},
};

// Converts a text made of ASCII and the words above; every word the formatters use is in the table.
std::string ToCp936(std::string_view utf8) {
    std::string out;
    size_t i = 0;
    while (i < utf8.size()) {
        bool matched = false;
        for (const Cp936Word& word : kCp936Words) {
            const size_t length = std::strlen(word.utf8);
            if (utf8.compare(i, length, word.utf8) == 0) {
                out += word.cp936;
                i += length;
                matched = true;
                break;
            }
        }
        if (!matched) {
            out += utf8[i++];
        }
    }
    return out;
}

const char* const kNumerals[10] = {"零", "壹", "贰", "叁", "肆", "伍", "陆", "柒", "捌", "玖"};
const char* const kPositionUnits[4] = {"", "拾", "佰", "仟"};
const char* const kTenThousand = "万";
const char* const kHundredMillion = "亿";

// The absolute value; the most negative value has no positive counterpart in int64_t, but does in uint64_t.
uint64_t Magnitude(int64_t value) {
    return value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
}

// Decimal digits, least significant first; at least one.
std::vector<int> DigitsOf(uint64_t magnitude) {
    std::vector<int> digits;
    do {
        digits.push_back(static_cast<int>(magnitude % 10));
        magnitude /= 10;
    } while (magnitude != 0);
    return digits;
}

std::string ChineseUpperUtf8(uint64_t magnitude) {
    const std::vector<int> digits = DigitsOf(magnitude);
    std::string out;
    int zeros = 0;  // zero digits since the last numeral written
    for (size_t i = digits.size(); i-- > 0;) {
        if (digits[i] == 0) {
            ++zeros;
        } else {
            if (zeros > 0) {
                out += kNumerals[0];
            }
            out += kNumerals[digits[i]];
            zeros = 0;
        }
        if (i == 4) {
            // A whole group of four zeros below the hundred millions writes no ten-thousand.
            if (zeros < 4) {
                out += kTenThousand;
                zeros = 0;
            }
        } else if (i == 8) {
            out += kHundredMillion;
            zeros = 0;
        } else if (zeros == 0) {
            out += kPositionUnits[i % 4];
        }
    }
    return out;
}

struct ShortStep {
    uint64_t step;
    const char* unit;
};

constexpr ShortStep kShortSteps[] = {{100000000u, "亿"}, {10000u, "万"}};

std::string AroundUtf8(int64_t value) {
    const uint64_t magnitude = Magnitude(value);
    std::string out = value < 0 ? "-" : "";
    char text[64];
    for (const ShortStep& s : kShortSteps) {
        if (magnitude < s.step) {
            continue;
        }
        if (magnitude % s.step == 0) {
            std::snprintf(text, sizeof text, "%" PRIu64 "%s", magnitude / s.step, s.unit);
        } else {
            // Single precision on purpose: the rounding of the two decimals is what players have always seen.
            const float quotient = static_cast<float>(magnitude) / static_cast<float>(s.step);
            std::snprintf(text, sizeof text, "%.2f%s", static_cast<double>(quotient), s.unit);
        }
        return out + text;
    }
    std::snprintf(text, sizeof text, "%" PRIu64, magnitude);
    return out + text;
}

}  // namespace

std::string FormatNumberGrouped(int64_t value, std::string_view prefix) {
    const std::vector<int> digits = DigitsOf(Magnitude(value));
    std::string out(prefix);
    if (value < 0) {
        out += '-';
    }
    for (size_t i = digits.size(); i-- > 0;) {
        out += static_cast<char>('0' + digits[i]);
        if (i != 0 && i % 3 == 0) {
            out += ',';
        }
    }
    return out;
}

std::string NumberToChineseUpper(int64_t value) {
    return ToCp936(ChineseUpperUtf8(Magnitude(value)));
}

std::string FormatNumberAround(int64_t value) {
    return ToCp936(AroundUtf8(value));
}

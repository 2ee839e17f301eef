// Formatting and the strict Unicode transformations.
#include "base/StringUtils.h"

#include <cstdio>
#include <vector>

namespace cocos2d {
namespace StringUtils {

std::string format(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string result = vformat(fmt, args);
    va_end(args);
    return result;
}

std::string vformat(const char* fmt, va_list args) {
    if (!fmt) return std::string();
    va_list measure;
    va_copy(measure, args);
    // With a null buffer and size 0, vsnprintf returns the length without the terminator; it
    // consumes the copy, leaving `args` fresh for the second pass.
    int needed = std::vsnprintf(nullptr, 0, fmt, measure);
    va_end(measure);
    // A negative count (encoding error) and zero (empty result) both give an empty string.
    if (needed <= 0) return std::string();
    // One extra byte for the terminator: "%d" with 42 needs 2, so the buffer holds 3.
    std::vector<char> buffer(static_cast<size_t>(needed) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), fmt, args);
    return std::string(buffer.data(), static_cast<size_t>(needed));
}

namespace {

// Decodes one code point at `i`, advancing it; false on a malformed sequence.
bool decodeUtf8(const std::string& s, size_t& i, char32_t& out) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char b0 = byte(i);
    if (b0 < 0x80) {
        out = b0;
        ++i;
        return true;
    }
    int extra;
    char32_t cp, min;
    if ((b0 & 0xE0) == 0xC0) {
        extra = 1, cp = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2, cp = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3, cp = b0 & 0x07, min = 0x10000;
    } else {
        return false;
    }
    // The `extra` continuation bytes must lie after `i`: a three-byte lead with two bytes left
    // gives 2 <= 2, refused.
    if (s.size() - i <= static_cast<size_t>(extra)) return false;
    for (int k = 1; k <= extra; ++k) {
        unsigned char b = byte(i + static_cast<size_t>(k));
        if ((b & 0xC0) != 0x80) return false;
        cp = (cp << 6) | (b & 0x3F);
    }
    // `min` refuses overlong forms: C0 80 decodes to 0, below 0x80. Leads F5 to F7 pass the mask
    // but land past 0x10FFFF here.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    out = cp;
    i += static_cast<size_t>(extra) + 1;
    return true;
}

}  // namespace

bool UTF8ToUTF16(const std::string& utf8, std::u16string& outUtf16) {
    std::u16string result;
    result.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        char32_t cp;
        if (!decodeUtf8(utf8, i, cp)) return false;
        if (cp < 0x10000) {
            result += static_cast<char16_t>(cp);
        } else {
            // Surrogate pair: U+1F600 minus 0x10000 is 0xF600, giving high 0xD800|0x3D = 0xD83D
            // and low 0xDC00|0x200 = 0xDE00.
            cp -= 0x10000;
            result += static_cast<char16_t>(0xD800 | (cp >> 10));
            result += static_cast<char16_t>(0xDC00 | (cp & 0x3FF));
        }
    }
    // Built aside and swapped in only on success, so a failure leaves the output as it was.
    outUtf16.swap(result);
    return true;
}

bool UTF16ToUTF8(const std::u16string& utf16, std::string& outUtf8) {
    std::string result;
    // A lone unit needs at most 3 bytes, and a pair's two units need 4, so 3 per unit is enough.
    result.reserve(utf16.size() * 3);
    for (size_t i = 0; i < utf16.size(); ++i) {
        char32_t cp = utf16[i];
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            if (i + 1 >= utf16.size() || utf16[i + 1] < 0xDC00 || utf16[i + 1] > 0xDFFF) return false;
            // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
            return false;
        }
        // Here cp is never a surrogate and at most 0x10FFFF, so appendUTF8 appends it.
        appendUTF8(cp, result);
    }
    outUtf8.swap(result);
    return true;
}

bool UTF8ToUTF32(const std::string& utf8, std::u32string& outUtf32) {
    std::u32string result;
    result.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        char32_t cp;
        if (!decodeUtf8(utf8, i, cp)) return false;
        result += cp;
    }
    outUtf32.swap(result);
    return true;
}

long getCharacterCountInUTF8String(const std::string& utf8) {
    long count = 0;
    // The count rises once per decoded code point; one bad sequence makes the whole answer -1.
    for (size_t i = 0; i < utf8.size(); ++count) {
        char32_t cp;
        if (!decodeUtf8(utf8, i, cp)) return -1;
    }
    return count;
}

namespace {
bool isContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}
}  // namespace

size_t countCharacterStarts(const std::string& text) {
    size_t count = 0;
    for (char c : text)
        if (!isContinuation(c)) ++count;
    return count;
}

void removeLastCharacter(std::string& text) {
    size_t end = text.size();
    // Steps back over trailing continuation bytes, then the resize drops the lead byte too: "aé"
    // (61 C3 A9) stops at C3 and becomes "a". Text made only of continuation bytes ends empty.
    while (end > 0 && isContinuation(text[end - 1]))
        --end;
    text.resize(end > 0 ? end - 1 : 0);
}

std::string firstCharacters(const std::string& text, size_t count) {
    size_t seen = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (!isContinuation(text[i])) {
            // Returns at the start of character count+1, so a count of 0 gives an empty string;
            // text with no more than `count` characters is returned whole.
            if (seen == count) return text.substr(0, i);
            ++seen;
        }
    }
    return text;
}

size_t wholeCharacterPrefix(const std::string& text, size_t limit) {
    if (text.size() <= limit) return text.size();
    size_t cut = limit;
    // text[cut] is the first byte left out; while it is a continuation byte its character began
    // earlier, so the cut moves back to that lead byte: "aé" with limit 2 gives 1.
    while (cut > 0 && isContinuation(text[cut]))
        --cut;
    return cut;
}

bool appendUTF8(char32_t cp, std::string& out) {
    // Refused before any byte is written, so `out` is unchanged on false.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        // Four bytes for U+10000 to U+10FFFF: the lead carries the top 3 bits, each continuation
        // byte 6.
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return true;
}

}  // namespace StringUtils

std::string UTF8StringToMultiByte(const std::string& text) {
    // UTF-8 is returned as it is.
    return text;
}
std::string StringUtf8ToWideChar(const std::string& text) {
    return text;
}
std::string StringWideCharToUtf8(const std::string& text) {
    return text;
}

}  // namespace cocos2d

// Text helpers: printf-style formatting and strict conversions between UTF-8, UTF-16 and UTF-32.
#pragma once

#include <cstdarg>
#include <sstream>
#include <string>

namespace cocos2d {
namespace StringUtils {

std::string format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string vformat(const char* format, va_list args);

template <typename T>
std::string toString(T value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// The conversions accept only well-formed input (no overlong forms, no surrogate code points in UTF-8, no
// unpaired surrogates in UTF-16, nothing past U+10FFFF); on bad input they return false and leave the output
// unchanged.
bool UTF8ToUTF16(const std::string& utf8, std::u16string& outUtf16);
bool UTF16ToUTF8(const std::u16string& utf16, std::string& outUtf8);
bool UTF8ToUTF32(const std::string& utf8, std::u32string& outUtf32);

// Appends one code point as UTF-8; false (nothing appended) for surrogates and values past U+10FFFF.
bool appendUTF8(char32_t codePoint, std::string& out);

// Code points in well-formed UTF-8; -1 for bad input.
long getCharacterCountInUTF8String(const std::string& utf8);

// Walks that take any bytes: every byte but a continuation byte (10xxxxxx) starts a character, so a stray
// byte counts as one and nothing is refused.
size_t countCharacterStarts(const std::string& text);
// The text without its last character; a run of continuation bytes with no lead byte goes as one.
void removeLastCharacter(std::string& text);
// At most `count` characters of the text.
std::string firstCharacters(const std::string& text, size_t count);
// The length of the longest prefix of at most `limit` bytes that does not end inside a character.
size_t wholeCharacterPrefix(const std::string& text, size_t limit);

}  // namespace StringUtils

// The desktop's code-page conversions: texts are UTF-8 throughout here, so these pass the text through.
std::string UTF8StringToMultiByte(const std::string& text);
std::string StringUtf8ToWideChar(const std::string& text);
std::string StringWideCharToUtf8(const std::string& text);

}  // namespace cocos2d

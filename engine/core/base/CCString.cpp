// The legacy engine string object.
#include "base/CCString.h"

#include "base/Autoreleased.h"
#include "base/CCArray.h"
#include "base/ReadWholeFile.h"
#include "base/StringUtils.h"

#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>

namespace cocos2d {

namespace {
// Larger files are refused rather than read into memory; text resources are far smaller.
const unsigned long long kMaxFileSize = 256ull << 20;
}  // namespace

__String* __String::create(const std::string& text) {
    return autoreleased(new __String(text));
}

__String* __String::createWithFormat(const char* format, ...) {
    va_list args;
    va_start(args, format);
    // The text is formatted before va_end, and create then copies it into an autoreleased
    // __String.
    std::string text = StringUtils::vformat(format, args);
    va_end(args);
    return create(text);
}

__String* __String::createWithData(const unsigned char* data, size_t length) {
    std::string text;
    // Null data or a zero length gives an empty string; inner zero bytes are kept, though
    // getCString readers stop at the first one.
    if (data && length > 0) text.assign(reinterpret_cast<const char*>(data), length);
    return create(text);
}

__String* __String::createWithContentsOfFile(const std::string& filename) {
    std::string content;
    // Null both when the read fails and when the file exceeds kMaxFileSize (256 MiB).
    if (!readWholeFile(filename, content, kMaxFileSize)) return nullptr;
    return create(content);
}

int __String::intValue() const {
    // Strtoll skips leading whitespace and stops at the first non-digit: "12px" gives 12, "abc" 0,
    // and "3000000000" clamps to 2147483647.
    long long v = std::strtoll(_string.c_str(), nullptr, 10);
    if (v < -2147483647LL - 1) return -2147483647 - 1;
    if (v > 2147483647LL) return 2147483647;
    return static_cast<int>(v);
}

// Negative texts wrap as an unsigned reading of the signed number does.
unsigned int __String::uintValue() const {
    long long v = std::strtoll(_string.c_str(), nullptr, 10);
    // The value is taken modulo 2^32: "-1" gives 4294967295 and "4294967297" gives 1.
    return static_cast<unsigned int>(static_cast<unsigned long long>(v));
}

float __String::floatValue() const {
    // Parsed as a double and then narrowed to float.
    return static_cast<float>(doubleValue());
}

double __String::doubleValue() const {
    return std::strtod(_string.c_str(), nullptr);
}

bool __String::boolValue() const {
    // Exact, case-sensitive matches only: "False", " 0" and "0.0" all count as true.
    return !(_string.empty() || _string == "0" || _string == "false");
}

int __String::compare(const char* text) const {
    return std::strcmp(getCString(), text ? text : "");
}

__Array* __String::componentsSeparatedByString(const char* delimiter) const {
    __Array* result = __Array::create();
    std::string separator = delimiter ? delimiter : "";
    // A null or empty delimiter yields a single piece holding the whole text.
    if (separator.empty()) {
        result->addObject(__String::create(_string));
        return result;
    }
    size_t start = 0;
    for (;;) {
        size_t at = _string.find(separator, start);
        // On the last pass at is npos, and substr clamps to the end to take the tail: "a,,b" split
        // on "," gives "a", "", "b", and a trailing delimiter adds an empty last piece.
        result->addObject(__String::create(_string.substr(start, at - start)));
        if (at == std::string::npos) break;
        start = at + separator.size();
    }
    return result;
}

bool __String::isEqual(const Ref* object) const {
    // A null object or one of another type gives null here, so the result is false.
    auto* other = dynamic_cast<const __String*>(object);
    return other && other->_string == _string;
}

}  // namespace cocos2d

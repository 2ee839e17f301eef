// __String: the legacy engine string object, with numeric readings of its text.
#pragma once

#include "base/Ref.h"

#include <cstddef>
#include <string>

namespace cocos2d {

class __Array;

class __String : public Ref {
public:
    __String() = default;
    explicit __String(const char* text) : _string(text ? text : "") {}
    explicit __String(const std::string& text) : _string(text) {}

    // The creators return autoreleased objects.
    static __String* create(const std::string& text);
    static __String* createWithFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
    // Exactly the given bytes, zero bytes included; null data gives an empty string.
    static __String* createWithData(const unsigned char* data, size_t length);
    // The whole file as bytes; null when it cannot be read.
    static __String* createWithContentsOfFile(const std::string& filename);

    // Decimal readings of the leading number of the text (0 when none; out-of-range values saturate).
    int intValue() const;
    unsigned int uintValue() const;
    float floatValue() const;
    double doubleValue() const;
    // False for the empty text, "0" and "false"; true otherwise.
    bool boolValue() const;

    const char* getCString() const { return _string.c_str(); }
    unsigned int length() const { return static_cast<unsigned int>(_string.length()); }
    // strcmp of the texts (up to the first zero byte); a null text compares as "".
    int compare(const char* text) const;

    void append(const std::string& text) { _string.append(text); }
    // The pieces between the delimiters, as an autoreleased array of __String.
    __Array* componentsSeparatedByString(const char* delimiter) const;

    // True only for a __String with the same text.
    bool isEqual(const Ref* object) const;

    std::string _string;
};

}  // namespace cocos2d

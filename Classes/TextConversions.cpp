// Text helpers: tag values, the copy up to a dot and the copy-only code-page conversion.
#include "TextConversions.h"

#include <cstring>

const char* GetTagValue(const char* text, const char* tag, std::string& out, size_t& inoutLength) {
    out.clear();
    const size_t capacity = inoutLength;
    inoutLength = 0;
    if (!text || !tag) return nullptr;

    const std::string opening = std::string("<") + tag + ">";
    const std::string closing = std::string("</") + tag + ">";
    const char* start = std::strstr(text, opening.c_str());
    if (!start) return nullptr;
    start += opening.size();
    const char* end = std::strstr(start, closing.c_str());
    if (!end) return nullptr;

    size_t length = static_cast<size_t>(end - start);
    // The caller's capacity keeps room for a terminating zero, as a fixed buffer would.
    if (capacity == 0)
        length = 0;
    else if (length > capacity - 1)
        length = capacity - 1;
    out.assign(start, length);
    inoutLength = length;
    return end + closing.size();
}

size_t CopyUpToFirstDot(const std::string& text, std::string& out) {
    out.assign(text, 0, text.find('.'));
    return out.size();
}

std::string GbkTextToUtf8(const std::string& text) {
    return text;
}

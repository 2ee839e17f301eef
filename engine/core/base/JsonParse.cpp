// Parsing outside JSON iteratively, and the text of a parse error.
#include "base/JsonParse.h"

#include <rapidjson/encodedstream.h>
#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <charconv>
#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <locale.h>
#include <string>
#include <system_error>

namespace cocos2d {

namespace {

// The document's pool allocator frees all nodes at once, so destroying a deeply nested document never walks
// it. An allocator that frees node by node would make the destructor recurse once per level of nesting.
static_assert(!rapidjson::Document::AllocatorType::kNeedFree,
              "destroying a parsed document must not recurse over its nesting");

template <unsigned Flags>
void parseWith(rapidjson::Document& doc, const std::string& text) {
    doc.Parse<rapidjson::kParseIterativeFlag | Flags>(text.data(), text.size());
}

// A decimal number's text as the nearest double. glibc's strtod rounds correctly (subnormals, 0e-30 and
// numbers beyond the range included); the C locale keeps the decimal point a point whatever the program's.
double exactDouble(const char* text, size_t length) {
    static const locale_t cLocale = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    const std::string terminated(text, length);
    return cLocale ? ::strtod_l(terminated.c_str(), nullptr, cLocale)
                   : std::strtod(terminated.c_str(), nullptr);
}

// Hands the reader's events on to a document, reading every number from its text itself. RapidJSON's own
// full-precision reading runs into undefined behaviour on a number whose digits are all zeros and whose
// exponent is large and negative (0e-30).
class ExactNumbers {
public:
    explicit ExactNumbers(rapidjson::Document& doc) : _doc(doc) {}

    bool Null() { return _doc.Null(); }
    bool Bool(bool b) { return _doc.Bool(b); }
    bool Int(int i) { return _doc.Int(i); }
    bool Uint(unsigned u) { return _doc.Uint(u); }
    bool Int64(int64_t i) { return _doc.Int64(i); }
    bool Uint64(uint64_t u) { return _doc.Uint64(u); }
    bool Double(double d) { return _doc.Double(d); }
    bool String(const char* s, rapidjson::SizeType length, bool copy) { return _doc.String(s, length, copy); }
    bool StartObject() { return _doc.StartObject(); }
    bool Key(const char* s, rapidjson::SizeType length, bool copy) { return _doc.Key(s, length, copy); }
    bool EndObject(rapidjson::SizeType members) { return _doc.EndObject(members); }
    bool StartArray() { return _doc.StartArray(); }
    bool EndArray(rapidjson::SizeType elements) { return _doc.EndArray(elements); }

    // The reader has checked the grammar. An integer that fits 64 bits stays an integer, as RapidJSON
    // keeps it; any other number (a fraction, an exponent, NaN, Infinity, a longer integer) is a double.
    bool RawNumber(const char* text, rapidjson::SizeType length, bool) {
        const char* end = text + length;
        bool integral = true;
        for (const char* c = text; c != end && integral; ++c)
            integral = *c == '-' || (*c >= '0' && *c <= '9');
        if (integral && text[0] == '-') {
            int64_t value = 0;
            const std::from_chars_result read = std::from_chars(text, end, value);
            if (read.ec == std::errc() && read.ptr == end) return _doc.Int64(value);
        } else if (integral) {
            uint64_t value = 0;
            const std::from_chars_result read = std::from_chars(text, end, value);
            if (read.ec == std::errc() && read.ptr == end) return _doc.Uint64(value);
        }
        return _doc.Double(exactDouble(text, length));
    }

private:
    rapidjson::Document& _doc;
};

void parseExactNumbers(rapidjson::Document& doc, const std::string& text) {
    constexpr unsigned kFlags = rapidjson::kParseIterativeFlag | rapidjson::kParseNanAndInfFlag |
                                rapidjson::kParseNumbersAsStringsFlag;
    bool parsed = false;
    auto generate = [&text, &parsed](rapidjson::Document& target) {
        ExactNumbers handler(target);
        rapidjson::MemoryStream memory(text.data(), text.size());
        rapidjson::EncodedInputStream<rapidjson::UTF8<>, rapidjson::MemoryStream> input(memory);
        rapidjson::Reader reader;
        parsed = !reader.Parse<kFlags>(input, handler).IsError();
        return parsed;
    };
    rapidjson::Document built;
    built.Populate(generate);
    if (parsed) {
        doc.Swap(built);
        return;
    }
    // The document keeps its parse error only from a parse of its own: the same grammar fails the same way.
    doc.Parse<kFlags>(text.data(), text.size());
}

}  // namespace

bool parseJson(rapidjson::Document& doc, const std::string& text, JsonGrammar grammar) {
    switch (grammar) {
        case JsonGrammar::Plain:
            parseWith<rapidjson::kParseDefaultFlags>(doc, text);
            break;
        case JsonGrammar::FirstValue:
            parseWith<rapidjson::kParseStopWhenDoneFlag>(doc, text);
            break;
        case JsonGrammar::ExactNumbers:
            parseExactNumbers(doc, text);
            break;
    }
    return !doc.HasParseError();
}

std::string describeJsonError(const rapidjson::Document& doc) {
    return "offset " + std::to_string(doc.GetErrorOffset()) + ": " +
           rapidjson::GetParseError_En(doc.GetParseError());
}

}  // namespace cocos2d

// Parsing outside JSON iteratively, and the text of a parse error.
#include "base/JsonParse.h"

#include <rapidjson/error/en.h>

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
            parseWith<rapidjson::kParseFullPrecisionFlag | rapidjson::kParseNanAndInfFlag>(doc, text);
            break;
    }
    return !doc.HasParseError();
}

std::string describeJsonError(const rapidjson::Document& doc) {
    return "offset " + std::to_string(doc.GetErrorOffset()) + ": " +
           rapidjson::GetParseError_En(doc.GetParseError());
}

}  // namespace cocos2d

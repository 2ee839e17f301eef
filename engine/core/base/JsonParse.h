// Parsing JSON text that comes from outside the program (files a user or another program may have written).
#pragma once

#include <rapidjson/document.h>

#include <string>

namespace cocos2d {

// What a reader accepts beyond one plain JSON value.
enum class JsonGrammar {
    Plain,         // one value and nothing but white space after it
    FirstValue,    // one value; whatever follows it is not read
    ExactNumbers,  // one value; numbers read to the last digit, and NaN and Infinity accepted
};

// Parses with RapidJSON's iterative parser, so however deep the nesting, it costs heap and never call stack.
// False on a syntax error (doc.HasParseError()). Every reader of outside JSON parses through here.
bool parseJson(rapidjson::Document& doc, const std::string& text, JsonGrammar grammar = JsonGrammar::Plain);

// "offset N: <what is wrong>" for the document's parse error.
std::string describeJsonError(const rapidjson::Document& doc);

}  // namespace cocos2d

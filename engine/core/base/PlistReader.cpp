// Reading XML property lists on tinyxml2: the structure a property list allows, its entities, nesting capped.
#include "base/PlistReader.h"

#include "base/ReadWholeFile.h"
#include "base/StringUtils.h"

#include <tinyxml2.h>

#include <cstdlib>
#include <cstring>

namespace cocos2d {
namespace detail {

namespace {

using tinyxml2::XMLElement;
using tinyxml2::XMLNode;
using tinyxml2::XMLText;

// Deeper nesting than any property list the engine writes; stops hostile files from exhausting the stack.
const int kMaxDepth = 200;
// Property lists are small configuration files.
const unsigned long long kMaxFileSize = 64ull << 20;

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// tinyxml2 drops character data that is nothing but blanks, which a <string> may well hold. The first blank
// of every such run between two tags becomes a character reference, which decoding turns back; comments and
// CDATA sections are copied as they are.
std::string keepBlankText(const std::string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (size_t i = 0; i < text.size();) {
        size_t end = i + 1;
        if (text.compare(i, 4, "<!--") == 0) {
            end = text.find("-->", i + 4);
            end = end == std::string::npos ? text.size() : end + 3;
        } else if (text.compare(i, 9, "<![CDATA[") == 0) {
            end = text.find("]]>", i + 9);
            end = end == std::string::npos ? text.size() : end + 3;
        }
        out.append(text, i, end - i);
        i = end;
        if (out.back() != '>') continue;
        size_t run = i;
        while (run < text.size() && isBlank(text[run]))
            ++run;
        if (run == i || run == text.size() || text[run] != '<') continue;
        // A line end is a line feed, as tinyxml2 makes it everywhere else.
        const bool lineEnd = text[i] == '\r';
        out += lineEnd ? "&#10;" : "&#" + std::to_string(static_cast<int>(text[i])) + ";";
        i += lineEnd && text[i + 1] == '\n' ? 2 : 1;
        out.append(text, i, run - i);
        i = run;
    }
    return out;
}

// Character data with its entities decoded: the five named ones and character references to anything but
// zero, surrogates and values past U+10FFFF; false for any other.
bool decodeText(const char* raw, std::string& text) {
    for (const char* p = raw; *p;) {
        if (*p != '&') {
            text += *p++;
            continue;
        }
        const char* semi = std::strchr(p, ';');
        if (!semi || semi - p > 12) return false;
        const std::string entity(p + 1, semi);
        p = semi + 1;
        if (entity == "lt")
            text += '<';
        else if (entity == "gt")
            text += '>';
        else if (entity == "amp")
            text += '&';
        else if (entity == "quot")
            text += '"';
        else if (entity == "apos")
            text += '\'';
        else if (entity.size() > 1 && entity[0] == '#') {
            const bool hex = entity[1] == 'x' || entity[1] == 'X';
            const char* digits = entity.c_str() + (hex ? 2 : 1);
            char* end = nullptr;
            const unsigned long cp = std::strtoul(digits, &end, hex ? 16 : 10);
            if (end == digits || *end != '\0' || cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
                return false;
            StringUtils::appendUTF8(static_cast<char32_t>(cp), text);
        } else {
            return false;
        }
    }
    return true;
}

// Comments and the document type may stand between values; nothing else but blanks may.
bool isBetweenValues(const XMLNode& node) {
    if (node.ToComment()) return true;
    if (const tinyxml2::XMLUnknown* unknown = node.ToUnknown())
        return std::strncmp(unknown->Value(), "DOCTYPE", 7) == 0;
    const XMLText* text = node.ToText();
    std::string decoded;
    if (!text || text->CData() || !decodeText(text->Value(), decoded)) return false;
    for (char c : decoded)
        if (!isBlank(c)) return false;
    return true;
}

// The elements under `parent` in order; false when anything else stands between them.
bool childElements(const XMLNode& parent, std::vector<const XMLElement*>& elements) {
    for (const XMLNode* node = parent.FirstChild(); node; node = node->NextSibling()) {
        if (const XMLElement* element = node->ToElement())
            elements.push_back(element);
        else if (!node->ToDeclaration() && !isBetweenValues(*node))
            return false;
    }
    return true;
}

// A leaf's text: its character data and CDATA sections; false when it holds an element or a comment.
bool leafText(const XMLElement& leaf, std::string& text) {
    for (const XMLNode* node = leaf.FirstChild(); node; node = node->NextSibling()) {
        const XMLText* part = node->ToText();
        if (!part) return false;
        if (part->CData())
            text += part->Value();
        else if (!decodeText(part->Value(), text))
            return false;
    }
    return true;
}

bool parseValue(const XMLElement& element, Value& out, int depth) {
    if (depth > kMaxDepth) return false;
    const std::string name = element.Name();
    if (name == "true" || name == "false") {
        if (element.FirstChild()) return false;
        out = Value(name == "true");
        return true;
    }
    if (name == "array" || name == "dict") {
        std::vector<const XMLElement*> children;
        if (!childElements(element, children)) return false;
        if (name == "array") {
            ValueVector items(children.size());
            for (size_t i = 0; i < children.size(); ++i)
                if (!parseValue(*children[i], items[i], depth + 1)) return false;
            out = Value(std::move(items));
            return true;
        }
        if (children.size() % 2 != 0) return false;
        ValueMap entries;
        for (size_t i = 0; i < children.size(); i += 2) {
            std::string key;
            Value item;
            if (std::strcmp(children[i]->Name(), "key") != 0 || !leafText(*children[i], key) ||
                !parseValue(*children[i + 1], item, depth + 1))
                return false;
            entries[key] = std::move(item);
        }
        out = Value(std::move(entries));
        return true;
    }
    if (name != "string" && name != "integer" && name != "real" && name != "date" && name != "data")
        return false;
    std::string text;
    if (!leafText(element, text)) return false;
    if (name == "integer" || name == "real") {
        char* end = nullptr;
        const double v = std::strtod(text.c_str(), &end);
        if (end == text.c_str()) return false;
        if (name == "integer" && v >= -2147483648.0 && v <= 2147483647.0 &&
            v == static_cast<double>(static_cast<long long>(v)))
            out = Value(static_cast<int>(v));
        else
            out = Value(v);
    } else {
        out = Value(std::move(text));
    }
    return true;
}

}  // namespace

bool parsePlist(const std::string& text, Value& out) {
    // No XML document holds a zero byte; tinyxml2 would stop reading at it.
    if (text.find('\0') != std::string::npos) return false;
    // tinyxml2 ends a document quietly at a closing tag that closes nothing: an element after the text shows
    // whether it was read to the end.
    const std::string kept = keepBlankText(text) + "<end/>";
    // Entities are decoded here, so an unknown one is refused rather than kept as written.
    tinyxml2::XMLDocument document(false, tinyxml2::PRESERVE_WHITESPACE);
    if (document.Parse(kept.data(), kept.size()) != tinyxml2::XML_SUCCESS) return false;
    std::vector<const XMLElement*> roots;
    if (!childElements(document, roots) || roots.size() != 2 || roots[1] != document.LastChild()) return false;
    const XMLElement* root = roots[0];
    // A bare value may stand without the <plist> wrapper.
    if (std::strcmp(root->Name(), "plist") == 0) {
        std::vector<const XMLElement*> values;
        if (!childElements(*root, values) || values.size() != 1) return false;
        root = values[0];
    }
    Value result;
    if (!parseValue(*root, result, 0)) return false;
    out = std::move(result);
    return true;
}

Value readPlistFile(const std::string& path) {
    std::string text;
    if (!readWholeFile(path, text, kMaxFileSize)) return Value();
    Value result;
    if (!parsePlist(text, result)) return Value();
    return result;
}

}  // namespace detail
}  // namespace cocos2d

// A small reader for XML property lists: elements, entities, comments and the prolog; no external entities.
#include "base/PlistReader.h"

#include "base/ReadWholeFile.h"
#include "base/StringUtils.h"

#include <cstdlib>

namespace cocos2d {
namespace detail {

namespace {

// Deeper nesting than any property list the engine writes; stops hostile files from exhausting the stack.
const int kMaxDepth = 200;
// Property lists are small configuration files.
const unsigned long long kMaxFileSize = 64ull << 20;

class Parser {
public:
    explicit Parser(const std::string& text) : _s(text) {}

    bool parseDocument(Value& out) {
        skipMisc();
        std::string name;
        bool selfClosing;
        if (!readOpenTag(name, selfClosing)) return false;
        if (name == "plist") {
            if (selfClosing) return false;
            skipMisc();
            if (!parseValue(out, 0)) return false;
            skipMisc();
            if (!readCloseTag("plist")) return false;
        } else {
            // A bare value without the <plist> wrapper.
            if (!parseValueAfterTag(name, selfClosing, out, 0)) return false;
        }
        skipMisc();
        return _pos == _s.size();
    }

private:
    bool atEnd() const { return _pos >= _s.size(); }
    bool startsWith(const char* prefix) const {
        return _s.compare(_pos, std::char_traits<char>::length(prefix), prefix) == 0;
    }

    void skipSpace() {
        while (!atEnd() && (_s[_pos] == ' ' || _s[_pos] == '\t' || _s[_pos] == '\r' || _s[_pos] == '\n'))
            ++_pos;
    }

    // Skips blanks, comments, processing instructions and the document type declaration.
    void skipMisc() {
        for (;;) {
            skipSpace();
            size_t end;
            if (startsWith("<!--")) {
                end = _s.find("-->", _pos + 4);
                _pos = end == std::string::npos ? _s.size() : end + 3;
            } else if (startsWith("<?")) {
                end = _s.find("?>", _pos + 2);
                _pos = end == std::string::npos ? _s.size() : end + 2;
            } else if (startsWith("<!DOCTYPE")) {
                end = _s.find('>', _pos);
                _pos = end == std::string::npos ? _s.size() : end + 1;
            } else {
                return;
            }
        }
    }

    bool readOpenTag(std::string& name, bool& selfClosing) {
        if (atEnd() || _s[_pos] != '<' || startsWith("</")) return false;
        size_t end = _s.find('>', _pos);
        if (end == std::string::npos) return false;
        std::string inner = _s.substr(_pos + 1, end - _pos - 1);
        _pos = end + 1;
        selfClosing = !inner.empty() && inner.back() == '/';
        if (selfClosing) inner.pop_back();
        size_t nameEnd = inner.find_first_of(" \t\r\n");
        name = inner.substr(0, nameEnd);  // attributes (plist version) are ignored
        return !name.empty();
    }

    bool readCloseTag(const std::string& name) {
        std::string expected = "</" + name;
        if (!startsWith(expected.c_str())) return false;
        _pos += expected.size();
        skipSpace();
        if (atEnd() || _s[_pos] != '>') return false;
        ++_pos;
        return true;
    }

    // Character data up to the closing tag of `name`, entities decoded.
    bool readText(const std::string& name, std::string& text) {
        text.clear();
        while (!atEnd() && _s[_pos] != '<') {
            char c = _s[_pos];
            if (c != '&') {
                text += c;
                ++_pos;
                continue;
            }
            size_t semi = _s.find(';', _pos);
            if (semi == std::string::npos || semi - _pos > 12) return false;
            std::string entity = _s.substr(_pos + 1, semi - _pos - 1);
            _pos = semi + 1;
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
                bool hex = entity[1] == 'x' || entity[1] == 'X';
                const char* digits = entity.c_str() + (hex ? 2 : 1);
                char* end = nullptr;
                unsigned long cp = std::strtoul(digits, &end, hex ? 16 : 10);
                if (end == digits || *end != '\0' || cp == 0 || cp > 0x10FFFF ||
                    (cp >= 0xD800 && cp <= 0xDFFF))
                    return false;
                StringUtils::appendUTF8(static_cast<char32_t>(cp), text);
            } else {
                return false;
            }
        }
        if (startsWith("<![CDATA[")) {
            size_t end = _s.find("]]>", _pos);
            if (end == std::string::npos) return false;
            text += _s.substr(_pos + 9, end - _pos - 9);
            _pos = end + 3;
            std::string rest;
            if (!readText(name, rest)) return false;
            text += rest;
            return true;
        }
        return readCloseTag(name);
    }

    bool parseValue(Value& out, int depth) {
        std::string name;
        bool selfClosing;
        if (!readOpenTag(name, selfClosing)) return false;
        return parseValueAfterTag(name, selfClosing, out, depth);
    }

    bool parseValueAfterTag(const std::string& name, bool selfClosing, Value& out, int depth) {
        if (depth > kMaxDepth) return false;
        if (name == "true" || name == "false") {
            if (!selfClosing && !readCloseTag(name)) return false;
            out = Value(name == "true");
            return true;
        }
        if (name == "array") {
            ValueVector items;
            if (!selfClosing) {
                for (;;) {
                    skipMisc();
                    if (startsWith("</")) break;
                    Value item;
                    if (!parseValue(item, depth + 1)) return false;
                    items.push_back(std::move(item));
                }
                if (!readCloseTag(name)) return false;
            }
            out = Value(std::move(items));
            return true;
        }
        if (name == "dict") {
            ValueMap entries;
            if (!selfClosing) {
                for (;;) {
                    skipMisc();
                    if (startsWith("</")) break;
                    std::string keyTag, key;
                    bool keyClosed;
                    if (!readOpenTag(keyTag, keyClosed) || keyTag != "key") return false;
                    if (!keyClosed && !readText("key", key)) return false;
                    skipMisc();
                    Value item;
                    if (!parseValue(item, depth + 1)) return false;
                    entries[key] = std::move(item);
                }
                if (!readCloseTag(name)) return false;
            }
            out = Value(std::move(entries));
            return true;
        }
        if (name != "string" && name != "integer" && name != "real" && name != "date" && name != "data")
            return false;
        std::string text;
        if (!selfClosing && !readText(name, text)) return false;
        if (name == "integer") {
            char* end = nullptr;
            double v = std::strtod(text.c_str(), &end);
            if (end == text.c_str()) return false;
            if (v >= -2147483648.0 && v <= 2147483647.0 &&
                v == static_cast<double>(static_cast<long long>(v)))
                out = Value(static_cast<int>(v));
            else
                out = Value(v);
        } else if (name == "real") {
            char* end = nullptr;
            double v = std::strtod(text.c_str(), &end);
            if (end == text.c_str()) return false;
            out = Value(v);
        } else {
            out = Value(std::move(text));
        }
        return true;
    }

    const std::string& _s;
    size_t _pos = 0;
};

}  // namespace

bool parsePlist(const std::string& text, Value& out) {
    Value result;
    Parser parser(text);
    if (!parser.parseDocument(result)) return false;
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

// Reading the text form of bitmap font descriptions.
#include "2d/BMFontConfiguration.h"

#include "base/Data.h"
#include "base/Log.h"
#include "platform/FileUtils.h"

#include <climits>
#include <cstdlib>
#include <sstream>

namespace cocos2d {

namespace {

// The key=value pairs of one line; values may be quoted.
std::unordered_map<std::string, std::string> pairsOf(const std::string& line) {
    // Worked example: for `char id=65 x=3 file="a b.png"` the loop yields id→65, x→3 and file→a
    // b.png. A later duplicate key overwrites the earlier one, and parsing stops at the first
    // stretch with no further '='.
    std::unordered_map<std::string, std::string> pairs;
    size_t i = 0;
    while (i < line.size()) {
        // Leading blanks and carriage returns are skipped, so a line from a CRLF file does not put
        // '\r' into a key.
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
            ++i;
        size_t eq = line.find('=', i);
        if (eq == std::string::npos) break;
        std::string key = line.substr(i, eq - i);
        // Only the text after the last blank before '=' becomes the key, so the line's tag word
        // ("char", "common") is dropped from the first key.
        size_t space = key.find_last_of(" \t");
        if (space != std::string::npos) key = key.substr(space + 1);
        std::string value;
        i = eq + 1;
        if (i < line.size() && line[i] == '"') {
            size_t close = line.find('"', i + 1);
            // An unclosed quote takes the rest of the line as the value; i then lands one past the
            // end, which ends the outer loop.
            if (close == std::string::npos) close = line.size();
            value = line.substr(i + 1, close - i - 1);
            i = close + 1;
        } else {
            // An unquoted value ends at the first blank or '\r'.
            size_t end = line.find_first_of(" \t\r", i);
            if (end == std::string::npos) end = line.size();
            value = line.substr(i, end - i);
            i = end;
        }
        pairs[key] = value;
    }
    return pairs;
}

// A number field held to the range of int; absent or malformed: 0.
int intOf(const std::unordered_map<std::string, std::string>& pairs, const char* key) {
    auto it = pairs.find(key);
    if (it == pairs.end()) return 0;
    // strtoll reads leading digits and gives 0 for text with none, so "12px" gives 12 and "abc"
    // gives 0; the clamps below keep wider values inside int.
    long long v = std::strtoll(it->second.c_str(), nullptr, 10);
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

}  // namespace

bool BMFontConfiguration::initWithFNTFile(const std::string& fntFile) {
    FileUtils* files = FileUtils::getInstance();
    const std::string fullPath = files->fullPathForFilename(fntFile);
    // An empty full path means the search list did not find the file.
    if (fullPath.empty()) {
        log("BMFont: no font description \"%s\"", fntFile.c_str());
        return false;
    }
    Data data = files->getDataFromFile(fullPath);
    // Empty files and anything above kMaxFileBytes are rejected before the bytes are copied into a
    // string.
    if (data.getSize() <= 0 || data.getSize() > kMaxFileBytes) {
        log("BMFont: \"%s\" is empty or too large", fullPath.c_str());
        return false;
    }
    const std::string text(reinterpret_cast<const char*>(data.getBytes()),
                           static_cast<size_t>(data.getSize()));
    // The folder keeps its trailing slash ("fonts/a.fnt" gives "fonts/"), so initWithText can join
    // it straight to a page file name; a path with no slash gives an empty folder.
    const size_t slash = fullPath.rfind('/');
    if (!initWithText(text, slash == std::string::npos ? std::string() : fullPath.substr(0, slash + 1))) {
        log("BMFont: \"%s\" is no text font description", fullPath.c_str());
        return false;
    }
    return true;
}

bool BMFontConfiguration::initWithText(const std::string& text, const std::string& folder) {
    // State is reset first so a failed or repeated init keeps no glyphs, atlas name or height from
    // an earlier description.
    _chars.clear();
    _atlasName.clear();
    _commonHeight = 0;
    // compare on a text shorter than three bytes compares only what is there, so short texts fall
    // through to line parsing.
    if (text.compare(0, 3, "BMF") == 0) return false;  // the binary form
    bool haveCommon = false, havePage = false;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        // The tag is the text before the first space; a line with no space is its own tag.
        const std::string tag = line.substr(0, line.find(' '));
        if (tag == "common") {
            _commonHeight = intOf(pairsOf(line), "lineHeight");
            haveCommon = true;
        } else if (tag == "page") {
            auto pairs = pairsOf(line);
            // Only the first page line with id 0 is used; a page line without an id also parses as
            // 0.
            if (intOf(pairs, "id") != 0 || havePage) continue;  // one page is drawn from
            const std::string& file = pairs["file"];
            // A file name starting with '/' is kept as is, others are joined to the description's
            // folder. An empty name leaves havePage false, so a later id 0 page line can still set
            // it.
            _atlasName = !file.empty() && file[0] == '/' ? file : folder + file;
            havePage = !file.empty();
        } else if (tag == "char") {
            auto pairs = pairsOf(line);
            BMFontDef def;
            const int id = intOf(pairs, "id");
            // Ids outside 0..0x10FFFF are skipped; a repeated id replaces the earlier glyph when
            // stored below.
            if (id < 0 || id > 0x10FFFF) continue;
            def.charID = static_cast<uint32_t>(id);
            def.rect =
                Rect(static_cast<float>(intOf(pairs, "x")), static_cast<float>(intOf(pairs, "y")),
                     static_cast<float>(intOf(pairs, "width")), static_cast<float>(intOf(pairs, "height")));
            def.xOffset = intOf(pairs, "xoffset");
            def.yOffset = intOf(pairs, "yoffset");
            def.xAdvance = intOf(pairs, "xadvance");
            _chars[def.charID] = def;
        }
    }
    // Both a common line and a named page are required; glyph lines alone do not make a font.
    return haveCommon && havePage;
}

// The pointer is into _chars and stays valid until the next init clears the map.
const BMFontDef* BMFontConfiguration::charDef(uint32_t codePoint) const {
    auto it = _chars.find(codePoint);
    return it == _chars.end() ? nullptr : &it->second;
}

}  // namespace cocos2d

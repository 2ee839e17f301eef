// BMFontConfiguration: a bitmap font's text description (.fnt): its line height, its page image and, per
// code point, the glyph's rectangle in that image, offsets and advance.
#pragma once

#include "math/Geometry.h"

#include <cstdint>
#include <string>
#include <unordered_map>

namespace cocos2d {

struct BMFontDef {
    uint32_t charID = 0;
    Rect rect;  // in the page image, pixels, y down
    int xOffset = 0;
    int yOffset = 0;
    int xAdvance = 0;
};

class BMFontConfiguration {
public:
    // A description larger than this is no font description.
    static constexpr long kMaxFileBytes = 4L * 1024 * 1024;

    // Reads the file (relative names through the search list). False, with a log line, when it is missing,
    // binary or lacks its common line or page.
    bool initWithFNTFile(const std::string& fntFile);
    bool initWithText(const std::string& text, const std::string& folder);

    int getCommonHeight() const { return _commonHeight; }
    // The first page's image joined to the description's folder.
    const std::string& getAtlasName() const { return _atlasName; }
    // Null for a code point the font has no glyph for.
    const BMFontDef* charDef(uint32_t codePoint) const;

private:
    int _commonHeight = 0;
    std::string _atlasName;
    std::unordered_map<uint32_t, BMFontDef> _chars;
};

}  // namespace cocos2d

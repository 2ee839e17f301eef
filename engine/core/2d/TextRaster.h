// A laid-out text drawn into a coverage picture: its glyphs, line by line, aligned in a box.
#pragma once

#include "2d/TextLayout.h"
#include "base/Types.h"

#include <functional>
#include <string>
#include <vector>

namespace cocos2d {

class FontFreeType;

struct TextRasterStyle {
    // The face that draws a code point; null leaves it out. The primary face gives the line's ascent and
    // descent.
    std::function<FontFreeType*(char32_t)> faceFor;
    FontFreeType* primary = nullptr;
    float lineHeight = 0.0f;
    TextHAlignment hAlignment = TextHAlignment::LEFT;
    TextVAlignment vAlignment = TextVAlignment::TOP;
};

// width × height RGBA pixels, rows top first, each channel the glyph coverage (white with premultiplied
// alpha). `places` gives each code point's line as layoutText laid the text out in `lines` lines of
// style.lineHeight. Glyphs advance by their own faces' advances; a line wider than the box is narrowed to
// fit it, and nothing is drawn past the box. Empty for a size of 0 or without a primary face.
std::vector<unsigned char> rasterizeText(const std::u32string& text, const std::vector<GlyphPlace>& places,
                                         int lines, const TextRasterStyle& style, int width, int height);

}  // namespace cocos2d

// FontFreeType: a TrueType/OpenType font face at one pixel size, read through FreeType.
#pragma once

#include "2d/Font.h"
#include "base/Types.h"
#include "math/Geometry.h"

#include <cstdint>
#include <memory>
#include <string>

namespace cocos2d {

class FontFreeType : public Font {
public:
    // Font files larger than this are refused (the largest CJK faces are a few tens of megabytes).
    static constexpr long kMaxFontFileBytes = 128L * 1024 * 1024;
    // Larger sizes would turn one glyph into a bitmap of many megabytes.
    static constexpr float kMaxFontSize = 1024.0f;

    // Loads the face (relative names through the file search list) at fontSize pixels. Null, with a log
    // line, for a missing file, one FreeType cannot read, or a size outside (0, kMaxFontSize]. The result is
    // autoreleased. The glyph set, the outline and the distance field do not change the glyphs.
    static FontFreeType* create(const std::string& fontName, float fontSize, GlyphCollection glyphs,
                                const char* customGlyphs, bool distanceFieldEnabled = false, int outline = 0);

    // Releases FreeType itself once no font is alive; the next create starts it again.
    static void shutdownFreeType();

    // The 8-bit coverage bitmap of the glyph for a Unicode code point, outWidth × outHeight bytes, rows
    // top-down. Null when the face has no glyph for the code point (its glyph index is 0, whose box is
    // never handed out) or the glyph cannot be rendered. A glyph with nothing to draw (a space) gives a
    // non-null pointer and a size of 0 × 0. outRect is the bitmap's box relative to the pen on the
    // baseline, y growing downwards (origin.y is minus the height above the baseline); xAdvance is the pen
    // advance in pixels. The bitmap stays valid until the next call on this font and is not the caller's
    // to free.
    unsigned char* getGlyphBitmap(uint64_t theChar, long& outWidth, long& outHeight, Rect& outRect,
                                  int& xAdvance);

    // True when the face maps the code point to a glyph other than index 0.
    bool hasGlyph(uint64_t theChar) const;

    int getFontMaxHeight() const override { return _lineHeight; }
    int getFontAscender() const { return _ascender; }
    // Below the baseline: 0 or negative.
    int getFontDescender() const { return _descender; }
    const std::string& getFontName() const { return _fontName; }
    float getFontSize() const { return _fontSize; }

    ~FontFreeType() override;

private:
    friend class FontAtlasCache;
    struct Face;

    // As create, but the caller owns the one reference (nothing goes to the autorelease pool).
    static FontFreeType* createOwned(const std::string& fontName, float fontSize);
    FontFreeType() = default;
    bool init(const std::string& fontName, float fontSize);

    std::unique_ptr<Face> _face;
    std::string _fontName;
    float _fontSize = 0.0f;
    int _lineHeight = 0;
    int _ascender = 0;
    int _descender = 0;
};

}  // namespace cocos2d

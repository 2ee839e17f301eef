// Text rasterising: glyph bitmaps from FreeType placed per line, narrowed where a line is too wide.
#include "2d/TextRaster.h"

#include "2d/FontFreeType.h"

#include <algorithm>
#include <cmath>

namespace cocos2d {

namespace {

struct Glyph {
    float x = 0.0f;        // pen position on the line
    float advance = 0.0f;  // 0 for a code point no face draws
    bool blank = true;     // nothing to draw (a space, or no face)
    Rect box;              // the bitmap's box relative to the pen on the baseline, y down
    std::vector<unsigned char> coverage;
    int w = 0, h = 0;
};

// One glyph, rendered once: its advance, and a copy of its bitmap (the face's buffer is reused by the next
// call).
Glyph render(FontFreeType* face, char32_t c) {
    Glyph g;
    if (!face) return g;
    long w = 0, h = 0;
    int advance = 0;
    const unsigned char* bitmap = face->getGlyphBitmap(c, w, h, g.box, advance);
    if (!bitmap) return g;
    g.advance = static_cast<float>(advance);
    if (w > 0 && h > 0) {
        g.w = static_cast<int>(w);
        g.h = static_cast<int>(h);
        g.coverage.assign(bitmap, bitmap + static_cast<size_t>(w) * static_cast<size_t>(h));
        g.blank = c == U' ';
    }
    return g;
}

// Coverage of column sx (fractional, pixel centres at integers) of row y, 0 outside the bitmap.
float sample(const Glyph& g, float sx, int y) {
    const int x0 = static_cast<int>(std::floor(sx));
    const float f = sx - static_cast<float>(x0);
    auto at = [&](int x) {
        return x < 0 || x >= g.w ? 0.0f : static_cast<float>(g.coverage[static_cast<size_t>(y) * g.w + x]);
    };
    return at(x0) * (1.0f - f) + at(x0 + 1) * f;
}

// Draws the glyph with its left edge at column left and its top at row top, narrowed by scale (≤ 1);
// overlapping glyphs keep the stronger coverage.
void blit(const Glyph& g, int left, int top, float scale, std::vector<unsigned char>* alpha, int width,
          int height) {
    const int columns = static_cast<int>(std::ceil(g.w * scale));
    for (int y = 0; y < g.h; ++y) {
        const int dy = top + y;
        if (dy < 0 || dy >= height) continue;
        for (int x = 0; x < columns; ++x) {
            const int dx = left + x;
            if (dx < 0 || dx >= width) continue;
            const float v = scale >= 1.0f ? static_cast<float>(g.coverage[static_cast<size_t>(y) * g.w + x])
                                          : sample(g, (x + 0.5f) / scale - 0.5f, y);
            unsigned char& out = (*alpha)[static_cast<size_t>(dy) * width + dx];
            out = std::max(out, static_cast<unsigned char>(std::min(255.0f, std::round(v))));
        }
    }
}

float alignmentShare(TextHAlignment a) {
    return a == TextHAlignment::CENTER ? 0.5f : a == TextHAlignment::RIGHT ? 1.0f : 0.0f;
}

}  // namespace

std::vector<unsigned char> rasterizeText(const std::u32string& text, const std::vector<GlyphPlace>& places,
                                         int lines, const TextRasterStyle& style, int width, int height) {
    if (width <= 0 || height <= 0 || !style.primary || !style.faceFor || places.size() != text.size())
        return {};
    std::vector<unsigned char> alpha(static_cast<size_t>(width) * static_cast<size_t>(height), 0);

    const float blockHeight = lines * style.lineHeight;
    float top = 0.0f;
    if (style.vAlignment == TextVAlignment::CENTER)
        top = (height - blockHeight) / 2.0f;
    else if (style.vAlignment == TextVAlignment::BOTTOM)
        top = height - blockHeight;
    // The face's ascent and descent centred in the line.
    const float ascent = static_cast<float>(style.primary->getFontAscender());
    const float descent = static_cast<float>(style.primary->getFontDescender());
    const float baselineInLine = (style.lineHeight - (ascent - descent)) / 2.0f + ascent;
    const float share = alignmentShare(style.hAlignment);

    std::vector<std::vector<size_t>> byLine(static_cast<size_t>(std::max(lines, 0)));
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] != U'\n' && places[i].line >= 0 && places[i].line < lines)
            byLine[static_cast<size_t>(places[i].line)].push_back(i);

    std::vector<Glyph> glyphs;
    for (int line = 0; line < lines; ++line) {
        glyphs.clear();
        float pen = 0.0f, lineWidth = 0.0f;
        for (size_t i : byLine[static_cast<size_t>(line)]) {
            Glyph g = render(style.faceFor(text[i]), text[i]);
            g.x = pen;
            pen += g.advance;
            if (text[i] != U' ') lineWidth = std::max(lineWidth, pen);
            glyphs.push_back(std::move(g));
        }
        const float scale = lineWidth > width ? width / lineWidth : 1.0f;
        const float offset = (width - lineWidth * scale) * share;
        const int baseline = static_cast<int>(std::lround(top + line * style.lineHeight + baselineInLine));
        for (const Glyph& g : glyphs) {
            if (g.blank) continue;
            const int left = static_cast<int>(std::lround(offset + (g.x + g.box.origin.x) * scale));
            blit(g, left, baseline + static_cast<int>(g.box.origin.y), scale, &alpha, width, height);
        }
    }

    std::vector<unsigned char> rgba(alpha.size() * 4);
    for (size_t i = 0; i < alpha.size(); ++i)
        rgba[i * 4] = rgba[i * 4 + 1] = rgba[i * 4 + 2] = rgba[i * 4 + 3] = alpha[i];
    return rgba;
}

}  // namespace cocos2d

// Lays text out in lines: explicit line breaks, and wrapping at a width when one is given.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace cocos2d {

struct TextBlock {
    float width = 0.0f;  // of the widest line
    int lines = 0;
};

// Where one code point of the text went: its line (from 0) and its pen position on that line.
struct GlyphPlace {
    int line = 0;
    float x = 0.0f;
};

// `advance` gives each code point's pen advance. With wrapWidth > 0, lines break at the last space that keeps
// them within it (or, with breakAnywhere, before any character that would pass it); a single word wider than
// the width breaks between characters. Empty text has no lines. When `places` is given it receives one entry
// per code point of the text.
TextBlock layoutText(const std::u32string& text, const std::function<float(char32_t)>& advance,
                     float wrapWidth, bool breakAnywhere = false, std::vector<GlyphPlace>* places = nullptr);

inline TextBlock measureTextBlock(const std::u32string& text, const std::function<float(char32_t)>& advance,
                                  float wrapWidth) {
    return layoutText(text, advance, wrapWidth);
}

// The advance and line height the engine assumes for a system font it does not load: 0.6 and 1.2 times the
// font size.
constexpr float kSystemFontAdvanceFactor = 0.6f;
constexpr float kSystemFontLineFactor = 1.2f;

}  // namespace cocos2d

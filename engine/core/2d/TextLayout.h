// Measures text laid out in lines: explicit line breaks, and word wrapping at a width when one is given.
#pragma once

#include <functional>
#include <string>

namespace cocos2d {

struct TextBlock {
    float width = 0.0f;  // of the widest line
    int lines = 0;
};

// `advance` gives each code point's pen advance. With wrapWidth > 0, lines break at the last space that keeps
// them within it; a single word wider than that breaks between characters. Empty text has no lines.
TextBlock measureTextBlock(const std::u32string& text, const std::function<float(char32_t)>& advance,
                           float wrapWidth);

// The advance and line height the engine assumes for a system font it does not load: 0.6 and 1.2 times the
// font size.
constexpr float kSystemFontAdvanceFactor = 0.6f;
constexpr float kSystemFontLineFactor = 1.2f;

}  // namespace cocos2d

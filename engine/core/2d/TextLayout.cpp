// Line breaking for measuring labels.
#include "2d/TextLayout.h"

#include <algorithm>

namespace cocos2d {

namespace {

class LineBuilder {
public:
    LineBuilder(const std::function<float(char32_t)>& advance, float wrapWidth)
        : _advance(advance), _wrap(wrapWidth) {}

    void paragraph(const std::u32string& text) {
        _lineWidth = 0.0f;
        _lineEmpty = true;
        size_t start = 0;
        while (start <= text.size()) {
            size_t space = text.find(U' ', start);
            if (space == std::u32string::npos) space = text.size();
            word(text.substr(start, space - start));
            start = space + 1;
        }
        endLine();
    }

    TextBlock result() const { return _block; }

private:
    void word(const std::u32string& w) {
        float width = 0.0f;
        for (char32_t c : w)
            width += _advance(c);
        const float space = _lineEmpty ? 0.0f : _advance(U' ');
        if (_wrap <= 0.0f || _lineEmpty || _lineWidth + space + width <= _wrap) {
            if (_wrap > 0.0f && _lineEmpty && width > _wrap) {
                characters(w);
                return;
            }
            _lineWidth += space + width;
            _lineEmpty = false;
            return;
        }
        endLine();
        word(w);
    }

    // A word wider than the line: as many characters on each line as fit (at least one).
    void characters(const std::u32string& w) {
        for (char32_t c : w) {
            const float a = _advance(c);
            if (!_lineEmpty && _lineWidth + a > _wrap) endLine();
            _lineWidth += a;
            _lineEmpty = false;
        }
    }

    void endLine() {
        _block.width = std::max(_block.width, _lineWidth);
        ++_block.lines;
        _lineWidth = 0.0f;
        _lineEmpty = true;
    }

    const std::function<float(char32_t)>& _advance;
    float _wrap;
    float _lineWidth = 0.0f;
    bool _lineEmpty = true;
    TextBlock _block;
};

}  // namespace

TextBlock measureTextBlock(const std::u32string& text, const std::function<float(char32_t)>& advance,
                           float wrapWidth) {
    if (text.empty()) return TextBlock();
    LineBuilder builder(advance, wrapWidth);
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(U'\n', start);
        if (end == std::u32string::npos) end = text.size();
        builder.paragraph(text.substr(start, end - start));
        start = end + 1;
    }
    return builder.result();
}

}  // namespace cocos2d

// Line breaking for labels.
#include "2d/TextLayout.h"

#include <algorithm>

namespace cocos2d {

namespace {

// Keeps the open line's running width and emptiness across paragraphs; _block counts finished
// lines, so every paragraph, even an empty one, closes at least one line.
class LineBuilder {
public:
    LineBuilder(const std::u32string& text, const std::function<float(char32_t)>& advance, float wrapWidth,
                bool breakAnywhere, std::vector<GlyphPlace>* places)
        : _text(text), _advance(advance), _wrap(wrapWidth), _anywhere(breakAnywhere), _places(places) {
        if (_places) _places->assign(text.size(), GlyphPlace());
    }

    // The code points [begin, end) hold no line break.
    void paragraph(size_t begin, size_t end) {
        size_t start = begin;
        // Using start <= end sends the text after the last space, or an empty paragraph, through
        // word once: "ab cd" over [0, 5) gives words [0, 2) and [3, 5), then start becomes 6 and
        // stops.
        while (start <= end) {
            size_t space = std::find(_text.begin() + start, _text.begin() + end, U' ') - _text.begin();
            // The space is placed before the next word decides whether to wrap, so when that word
            // wraps the space stays at the end of the previous line.
            if (start > begin) place(start - 1, _lineEmpty ? 0.0f : _lineWidth);  // the space itself
            word(start, space);
            start = space + 1;
        }
        endLine();
    }

    // A line break character is placed at the start of the line it opens.
    void lineBreakAt(size_t index) { place(index, 0.0f, _block.lines); }

    TextBlock result() const { return _block; }

private:
    void word(size_t begin, size_t end) {
        float width = 0.0f;
        for (size_t i = begin; i < end; ++i)
            width += _advance(_text[i]);
        const float space = _lineEmpty ? 0.0f : _advance(U' ');
        const bool fits = _wrap <= 0.0f || _lineWidth + space + width <= _wrap;
        if (fits && !(_lineEmpty && _wrap > 0.0f && width > _wrap)) {
            _lineWidth += space;
            placeRun(begin, end);
            return;
        }
        // Only reached with a wrap width above zero, since otherwise everything fits.
        if (_anywhere || _lineEmpty) {
            // As many characters on each line as fit (at least one).
            _lineWidth += space;
            for (size_t i = begin; i < end; ++i) {
                const float a = _advance(_text[i]);
                // A line's first character is always placed, so a character wider than the wrap
                // takes a line of its own.
                if (!_lineEmpty && _lineWidth + a > _wrap) endLine();
                place(i, _lineWidth);
                _lineWidth += a;
                _lineEmpty = false;
            }
            return;
        }
        endLine();
        // After endLine the line is empty, so this retry either fits the word or splits it: the
        // recursion goes one level deep at most.
        word(begin, end);
    }

    void placeRun(size_t begin, size_t end) {
        for (size_t i = begin; i < end; ++i) {
            place(i, _lineWidth);
            _lineWidth += _advance(_text[i]);
        }
        _lineEmpty = false;
    }

    void place(size_t index, float x, int line = -1) {
        // A line of -1 means the line being filled.
        if (_places && index < _places->size())
            (*_places)[index] = GlyphPlace{line < 0 ? _block.lines : line, x};
    }

    void endLine() {
        _block.width = std::max(_block.width, _lineWidth);
        ++_block.lines;
        _lineWidth = 0.0f;
        _lineEmpty = true;
    }

    const std::u32string& _text;
    const std::function<float(char32_t)>& _advance;
    float _wrap;
    bool _anywhere;
    std::vector<GlyphPlace>* _places;
    float _lineWidth = 0.0f;
    bool _lineEmpty = true;
    TextBlock _block;
};

}  // namespace

TextBlock layoutText(const std::u32string& text, const std::function<float(char32_t)>& advance,
                     float wrapWidth, bool breakAnywhere, std::vector<GlyphPlace>* places) {
    if (places) places->clear();
    // Without this, the loop would count one empty line for empty text.
    if (text.empty()) return TextBlock();
    LineBuilder builder(text, advance, wrapWidth, breakAnywhere, places);
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(U'\n', start);
        if (end == std::u32string::npos) end = text.size();
        builder.paragraph(start, end);
        if (end < text.size()) builder.lineBreakAt(end);
        start = end + 1;
    }
    return builder.result();
}

}  // namespace cocos2d

// Labels and their measured size.
#include "2d/Label.h"

#include "2d/FontAtlas.h"
#include "2d/FontAtlasCache.h"
#include "2d/FontFreeType.h"
#include "2d/TextLayout.h"
#include "base/StringUtils.h"

#include <cmath>

namespace cocos2d {

namespace {

template <class Init>
Label* makeLabel(Init&& init) {
    auto* label = new Label();
    if (init(label)) {
        label->autorelease();
        return label;
    }
    delete label;
    return nullptr;
}

}  // namespace

Label* Label::create() {
    return makeLabel([](Label* l) { return l->init(); });
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFilePath, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    return makeLabel([&](Label* l) {
        if (!l->init() || !l->setTTFConfig(TTFConfig(fontFilePath, fontSize))) return false;
        l->setAlignment(hAlignment, vAlignment);
        l->setDimensions(dimensions.width, dimensions.height);
        l->setString(text);
        return true;
    });
}

Label* Label::createWithTTF(const TTFConfig& ttfConfig, const std::string& text, TextHAlignment hAlignment,
                            int maxLineWidth) {
    return makeLabel([&](Label* l) {
        if (!l->init() || !l->setTTFConfig(ttfConfig)) return false;
        l->setAlignment(hAlignment);
        l->setMaxLineWidth(static_cast<float>(maxLineWidth));
        l->setString(text);
        return true;
    });
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlignment,
                                   TextVAlignment vAlignment) {
    return makeLabel([&](Label* l) {
        if (!l->init()) return false;
        l->setSystemFontName(font);
        l->setSystemFontSize(fontSize);
        l->setAlignment(hAlignment, vAlignment);
        l->setDimensions(dimensions.width, dimensions.height);
        l->setString(text);
        return true;
    });
}

Label::Label() {
    _anchorPoint = Vec2(0.5f, 0.5f);
}

Label::~Label() {
    if (_atlas) _atlas->release();
}

bool Label::setTTFConfig(const TTFConfig& ttfConfig) {
    FontAtlas* atlas = FontAtlasCache::getFontAtlasTTF(&ttfConfig);
    if (!atlas) return false;
    atlas->retain();
    if (_atlas) _atlas->release();
    _atlas = atlas;
    _advances.clear();
    _ttfConfig = ttfConfig;
    updateContent();
    return true;
}

void Label::setSystemFontName(const std::string& font) {
    _systemFont = font;
    if (_atlas) _atlas->release();
    _atlas = nullptr;
    updateContent();
}

void Label::setSystemFontSize(float fontSize) {
    _systemFontSize = fontSize > 0 ? fontSize : 0.0f;
    updateContent();
}

void Label::setString(const std::string& text) {
    _text = text;
    updateContent();
}

void Label::setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment) {
    _hAlignment = hAlignment;
    _vAlignment = vAlignment;
}

void Label::setDimensions(float width, float height) {
    _dimensions = Size(width > 0 ? width : 0.0f, height > 0 ? height : 0.0f);
    updateContent();
}

void Label::setMaxLineWidth(float maxLineWidth) {
    _maxLineWidth = maxLineWidth > 0 ? maxLineWidth : 0.0f;
    updateContent();
}

float Label::getLineHeight() const {
    if (_atlas) return static_cast<float>(_atlas->getFont()->getFontMaxHeight());
    return _systemFontSize * kSystemFontLineFactor;
}

float Label::advanceOf(char32_t c) const {
    if (!_atlas) return _systemFontSize * kSystemFontAdvanceFactor;
    auto cached = _advances.find(c);
    if (cached != _advances.end()) return cached->second;
    auto* font = dynamic_cast<FontFreeType*>(_atlas->getFont());
    if (!font) return 0.0f;
    long w = 0, h = 0;
    Rect box;
    int advance = 0;
    // A code point the font has no glyph for takes no room.
    const float width = font->getGlyphBitmap(c, w, h, box, advance) ? static_cast<float>(advance) : 0.0f;
    _advances.emplace(c, width);
    return width;
}

void Label::updateContent() {
    std::u32string text;
    if (!StringUtils::UTF8ToUTF32(_text, text)) text.clear();
    const float wrap = _dimensions.width > 0 ? _dimensions.width : _maxLineWidth;
    const TextBlock block = measureTextBlock(
        text, [this](char32_t c) { return advanceOf(c); }, wrap);
    _lines = block.lines;
    const float width = _dimensions.width > 0 ? _dimensions.width : std::ceil(block.width);
    const float height =
        _dimensions.height > 0 ? _dimensions.height : std::ceil(block.lines * getLineHeight());
    setContentSize(Size(width, height));
}

std::string Label::getDescription() const {
    return "<Label | Tag = " + std::to_string(_tag) + ", Label = '" + _text + "'>";
}

}  // namespace cocos2d

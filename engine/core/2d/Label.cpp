// Labels: their measured size and the picture of their text.
#include "2d/Label.h"

#include "2d/FontAtlas.h"
#include "2d/FontAtlasCache.h"
#include "2d/FontFreeType.h"
#include "2d/SystemFonts.h"
#include "2d/TextLayout.h"
#include "2d/TextRaster.h"
#include "base/Autoreleased.h"
#include "base/Director.h"
#include "base/Log.h"
#include "base/StringUtils.h"
#include "renderer/QuadColors.h"
#include "renderer/RenderDevice.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace cocos2d {

namespace {

// A text picture is cut to this: a script's huge label cannot take unbounded memory. Its top-left part is
// drawn.
constexpr int kMaxTextSide = 4096;
// The area is capped as well as each side: a picture 4096 pixels wide may have at most 1024 rows.
constexpr long kMaxTextPixels = 4096L * 1024L;

}  // namespace

Label* Label::create() {
    return autoreleasedIfInit(new Label(), &Label::init);
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFilePath, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    // The font goes in first, so a file that cannot load fails the whole create; each later setter
    // then measures with that font.
    return autoreleasedIfInit(new Label(), [&](Label* l) {
        if (!l->init() || !l->setTTFConfig(TTFConfig(fontFilePath, fontSize))) return false;
        l->setAlignment(hAlignment, vAlignment);
        l->setDimensions(dimensions.width, dimensions.height);
        l->setString(text);
        return true;
    });
}

Label* Label::createWithTTF(const TTFConfig& ttfConfig, const std::string& text, TextHAlignment hAlignment,
                            int maxLineWidth) {
    return autoreleasedIfInit(new Label(), [&](Label* l) {
        if (!l->init() || !l->setTTFConfig(ttfConfig)) return false;
        l->setAlignment(hAlignment);
        // A maxLineWidth of 0 or less means no wrapping, as setMaxLineWidth clamps it to 0.
        l->setMaxLineWidth(static_cast<float>(maxLineWidth));
        l->setString(text);
        return true;
    });
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlignment,
                                   TextVAlignment vAlignment) {
    // The font name is not checked here; system faces are looked up only when the picture is made,
    // so this create fails only when init does.
    return autoreleasedIfInit(new Label(), [&](Label* l) {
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
    // Drops the references taken in setTTFConfig and in rebuildTextTexture, where the texture
    // comes from new.
    if (_atlas) _atlas->release();
    if (_textTexture) _textTexture->release();
}

bool Label::setTTFConfig(const TTFConfig& ttfConfig) {
    FontAtlas* atlas = FontAtlasCache::getFontAtlasTTF(&ttfConfig);
    if (!atlas) return false;
    // Retaining the new atlas before releasing the old keeps it alive even when both are the same
    // object.
    atlas->retain();
    if (_atlas) _atlas->release();
    _atlas = atlas;
    // Cached advances belong to the previous font; clearing them first makes updateContent measure
    // with the new one.
    _advances.clear();
    _ttfConfig = ttfConfig;
    updateContent();
    return true;
}

void Label::setSystemFontName(const std::string& font) {
    _systemFont = font;
    // Without an atlas, advanceOf and getLineHeight fall back to estimates from the system font
    // size.
    if (_atlas) _atlas->release();
    _atlas = nullptr;
    updateContent();
}

void Label::setSystemFontSize(float fontSize) {
    // A size of 0 or less becomes 0, so every estimated advance and the line height are 0 and only
    // set dimensions give the label a size.
    _systemFontSize = fontSize > 0 ? fontSize : 0.0f;
    updateContent();
}

void Label::setString(const std::string& text) {
    // Scripts often set the same text every frame; the picture is made again only for a new one.
    if (text == _text) return;
    _text = text;
    updateContent();
}

void Label::setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment) {
    setHorizontalAlignment(hAlignment);
    setVerticalAlignment(vAlignment);
}

// Alignment moves text within the box but does not change its measured size, so only the picture
// is marked stale.
void Label::setHorizontalAlignment(TextHAlignment hAlignment) {
    if (hAlignment == _hAlignment) return;
    _hAlignment = hAlignment;
    _textDirty = true;
}

void Label::setVerticalAlignment(TextVAlignment vAlignment) {
    if (vAlignment == _vAlignment) return;
    _vAlignment = vAlignment;
    _textDirty = true;
}

void Label::setDimensions(float width, float height) {
    // A negative or zero side becomes 0, meaning that side follows the text.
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
    // Every character of a system font gets the same estimated advance, a fixed factor of the
    // size.
    if (!_atlas) return _systemFontSize * kSystemFontAdvanceFactor;
    auto cached = _advances.find(c);
    if (cached != _advances.end()) return cached->second;
    auto* font = dynamic_cast<FontFreeType*>(_atlas->getFont());
    // A font that is not a FontFreeType measures as 0, and that result is not cached.
    if (!font) return 0.0f;
    long w = 0, h = 0;
    Rect box;
    int advance = 0;
    // A code point the font has no glyph for takes no room.
    const float width = font->getGlyphBitmap(c, w, h, box, advance) ? static_cast<float>(advance) : 0.0f;
    // A missing glyph's 0 is cached too, so it is not rendered again on the next measure.
    _advances.emplace(c, width);
    return width;
}

void Label::updateContent() {
    std::u32string text;
    // Invalid UTF-8 is measured as empty text: 0 lines and, with no dimensions, a 0 × 0 label.
    if (!StringUtils::UTF8ToUTF32(_text, text)) text.clear();
    // A fixed width from setDimensions wins over the max line width.
    const float wrap = _dimensions.width > 0 ? _dimensions.width : _maxLineWidth;
    const TextBlock block = measureTextBlock(
        text, [this](char32_t c) { return advanceOf(c); }, wrap);
    _lines = block.lines;
    // Worked case with no dimensions: a block 37.2 pixels wide of 3 lines at a line height of 17
    // gives a content size of 38 × 51.
    const float width = _dimensions.width > 0 ? _dimensions.width : std::ceil(block.width);
    const float height =
        _dimensions.height > 0 ? _dimensions.height : std::ceil(block.lines * getLineHeight());
    setContentSize(Size(width, height));
    // The picture is not made here; textTexture makes it on the next draw, so several setters in a
    // row cost one rebuild.
    _textDirty = true;
}

void Label::rebuildTextTexture() {
    // Cleared first, so every early return below leaves the label without a picture until the next
    // change, instead of retrying each frame.
    _textDirty = false;
    if (_textTexture) _textTexture->release();
    _textTexture = nullptr;
    RenderDevice* device = Director::getInstance()->getRenderer()->getDevice();
    // The id is kept so that textTexture can tell when the device has been replaced; 0 stands for
    // no context.
    _textDeviceId = device->hasContext() ? device->getId() : 0;

    std::u32string text;
    if (!StringUtils::UTF8ToUTF32(_text, text) || text.empty()) return;
    int width = static_cast<int>(std::ceil(_contentSize.width));
    int height = static_cast<int>(std::ceil(_contentSize.height));
    if (width <= 0 || height <= 0) return;
    if (width > kMaxTextSide || height > kMaxTextSide || static_cast<long>(width) * height > kMaxTextPixels) {
        log("Label: the text picture of %d x %d is cut to its top-left part", width, height);
        width = std::min(width, kMaxTextSide);
        // Worked case: 5000 × 2000 becomes width 4096 and height min(2000, 4096, 4194304 / 4096 =
        // 1024) = 1024.
        height = std::min({height, kMaxTextSide, static_cast<int>(kMaxTextPixels / width)});
    }

    TextRasterStyle style;
    style.lineHeight = getLineHeight();
    style.hAlignment = _hAlignment;
    style.vAlignment = _vAlignment;
    // A system font's faces load on first need: the fallbacks only for characters the first lacks.
    std::vector<std::pair<bool, FontFreeType*>> systemFaces;
    std::vector<std::string> files;
    // Each file is tried at most once per rebuild; a failure stays null. Faces come through the
    // atlas cache, which keeps them alive after this function returns.
    auto systemFace = [&](size_t i) {
        if (!systemFaces[i].first) {
            systemFaces[i].first = true;
            const TTFConfig config(files[i], _systemFontSize);
            if (FontAtlas* atlas = FontAtlasCache::getFontAtlasTTF(&config))
                systemFaces[i].second = dynamic_cast<FontFreeType*>(atlas->getFont());
        }
        return systemFaces[i].second;
    };
    if (_atlas) {
        FontFreeType* font = dynamic_cast<FontFreeType*>(_atlas->getFont());
        style.primary = font;
        // A TrueType label draws every character with its one font, including characters the font
        // lacks.
        style.faceFor = [font](char32_t) { return font; };
    } else {
        files = SystemFonts::filesFor(_systemFont);
        systemFaces.assign(files.size(), {false, nullptr});
        // The primary face is the first file in the list that loads.
        for (size_t i = 0; i < files.size() && !style.primary; ++i)
            style.primary = systemFace(i);
        // Captures locals by reference, so this is usable only during this rebuild. It returns the
        // first face that has the glyph, loading later files only when the earlier ones lack it,
        // and null when none has it.
        style.faceFor = [&](char32_t c) -> FontFreeType* {
            for (size_t i = 0; i < files.size(); ++i)
                if (FontFreeType* face = systemFace(i))
                    if (face->hasGlyph(c)) return face;
            return nullptr;
        };
    }
    // No loadable face means no picture; the label still keeps its measured size.
    if (!style.primary) return;

    // The lines exactly as the label measured them.
    std::vector<GlyphPlace> places;
    // The same wrap width and advances as in updateContent, so the laid-out lines fill exactly the
    // measured content size.
    const float wrap = _dimensions.width > 0 ? _dimensions.width : _maxLineWidth;
    const TextBlock block = layoutText(
        text, [this](char32_t c) { return advanceOf(c); }, wrap, false, &places);
    const std::vector<unsigned char> rgba = rasterizeText(text, places, block.lines, style, width, height);
    // An empty result leaves the label with no picture.
    if (rgba.empty()) return;
    auto* texture = new Texture2D();
    if (texture->initWithRGBA(rgba.data(), width, height, true))
        _textTexture = texture;
    else
        texture->release();
}

Texture2D* Label::textTexture() {
    RenderDevice* device = Director::getInstance()->getRenderer()->getDevice();
    // A picture uploaded to a device since replaced is gone with it: make it again, once per device.
    if (!_textDirty && _textTexture && device->hasContext() && device->getId() != _textDeviceId) {
        _textDeviceId = device->getId();
        if (_textTexture->getNameForDrawing() == 0) _textDirty = true;
    }
    if (_textDirty) rebuildTextTexture();
    return _textTexture;
}

void Label::queueText(Renderer* renderer, const Mat4& transform, const Color4B& color, const BlendFunc& blend,
                      bool flippedX, bool flippedY, float globalZOrder, Ref* owner) {
    // Nothing to draw for empty text or an empty box; no picture is made then.
    if (!renderer || _text.empty() || !(_contentSize.width > 0.0f) || !(_contentSize.height > 0.0f)) return;
    Texture2D* texture = textTexture();
    if (!texture) return;
    // The picture covers the box, or its top-left part when it was cut.
    const float w = std::min(_contentSize.width, static_cast<float>(texture->getPixelsWide()));
    const float h = std::min(_contentSize.height, static_cast<float>(texture->getPixelsHigh()));
    const float u = w / texture->getPixelsWide(), v = h / texture->getPixelsHigh();
    const float bottom = _contentSize.height - h;
    V3F_C4B_T2F_Quad q;
    q.bl.vertices = Vec3(0.0f, bottom, 0.0f);
    q.br.vertices = Vec3(w, bottom, 0.0f);
    q.tl.vertices = Vec3(0.0f, _contentSize.height, 0.0f);
    q.tr.vertices = Vec3(w, _contentSize.height, 0.0f);
    // The picture's rows run top-down, so the top corners take v = 0.
    q.tl.texCoords = Tex2F(0.0f, 0.0f);
    q.tr.texCoords = Tex2F(u, 0.0f);
    q.bl.texCoords = Tex2F(0.0f, v);
    q.br.texCoords = Tex2F(u, v);
    flipTexCoords(q, flippedX, flippedY);
    // The picture's colours carry their alpha, so the tint does too.
    q.tl.colors = q.tr.colors = q.bl.colors = q.br.colors = premultipliedColor(color);
    _command.init(globalZOrder, texture, blend, transform);
    _command.setQuad(q);
    _command.setOwner(owner);
    renderer->addCommand(&_command);
}

void Label::draw(Renderer* renderer, const Mat4& transform, uint32_t /*flags*/) {
    // The colour mixes the text colour with the node's displayed colour and opacity; queueText
    // premultiplies it to match the premultiplied blend.
    const Color4B color = tintedColor(_textColor, _displayedColor, _displayedOpacity);
    queueText(renderer, transform, color, BlendFunc::ALPHA_PREMULTIPLIED, false, false, getGlobalZOrder(),
              this);
}

}  // namespace cocos2d

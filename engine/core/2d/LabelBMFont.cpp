// Bitmap-font labels.
#include "2d/LabelBMFont.h"

#include "2d/Sprite.h"
#include "2d/TextLayout.h"
#include "base/Autoreleased.h"
#include "base/Director.h"
#include "base/Log.h"
#include "base/StringUtils.h"
#include "platform/FileUtils.h"
#include "renderer/TextureCache.h"

#include <algorithm>

namespace cocos2d {

// The label has no font until setFntFile() reads one, so until then any string set on it gives no
// letters and a zero content size.
LabelBMFont* LabelBMFont::create() {
    return autoreleasedIfInit(new LabelBMFont(), &LabelBMFont::init);
}

LabelBMFont* LabelBMFont::create(const std::string& str, const std::string& fntFile, float width,
                                 TextHAlignment alignment, const Vec2& imageOffset) {
    return autoreleasedIfInit(new LabelBMFont(), &LabelBMFont::initWithString, str, fntFile, width, alignment,
                              imageOffset);
}

// The letters are given this non-premultiplied blend function and, through cascading, the label's
// colour and opacity.
LabelBMFont::LabelBMFont() : BlendHolder(BlendFunc::ALPHA_NON_PREMULTIPLIED) {
    _anchorPoint = Vec2(0.5f, 0.5f);
    // The label's colour and opacity are its letters'.
    _cascadeColorEnabled = true;
    _cascadeOpacityEnabled = true;
}

// Gives back the hold that updateLetters() took on each letter; null slots are code points that
// got no sprite.
LabelBMFont::~LabelBMFont() {
    for (Sprite* letter : _letters)
        if (letter) letter->release();
}

// The description is read into a local first, so a file that cannot be read leaves the label as it
// was and makes create() return null.
bool LabelBMFont::initWithString(const std::string& str, const std::string& fntFile, float width,
                                 TextHAlignment alignment, const Vec2& imageOffset) {
    BMFontConfiguration config;
    if (!Node::init() || !config.initWithFNTFile(fntFile)) return false;
    _config = config;
    _hasFont = true;
    _fntFile = fntFile;
    _imageOffset = imageOffset;
    _width = width;
    _alignment = alignment;
    _text = str;
    // Builds the letter sprites from the new font, string, width and alignment in one pass.
    updateLetters();
    return true;
}

// Rebuilds every letter even when the string is unchanged.
void LabelBMFont::setString(const std::string& newString) {
    _text = newString;
    updateLetters();
}

// A file that cannot be read changes nothing, not even the image offset.
void LabelBMFont::setFntFile(const std::string& fntFile, const Vec2& imageOffset) {
    BMFontConfiguration config;
    if (!config.initWithFNTFile(fntFile)) return;
    _config = config;
    _hasFont = true;
    _fntFile = fntFile;
    _imageOffset = imageOffset;
    updateLetters();
}

void LabelBMFont::setAlignment(TextHAlignment alignment) {
    _alignment = alignment;
    updateLetters();
}

void LabelBMFont::setWidth(float width) {
    _width = width;
    updateLetters();
}

void LabelBMFont::setLineBreakWithoutSpace(bool breakWithoutSpace) {
    _lineBreakWithoutSpaces = breakWithoutSpace;
    updateLetters();
}

// Letters made later take _blendFunc when updateLetters() creates them, so only the existing ones
// need setting here.
void LabelBMFont::setBlendFunc(const BlendFunc& blendFunc) {
    BlendHolder::setBlendFunc(blendFunc);
    for (Sprite* letter : _letters)
        if (letter) letter->setBlendFunc(blendFunc);
}

// Negative indexes and indexes past the last code point give null rather than failing.
Sprite* LabelBMFont::getLetter(int letterIndex) const {
    if (letterIndex < 0 || static_cast<size_t>(letterIndex) >= _letters.size()) return nullptr;
    return _letters[static_cast<size_t>(letterIndex)];
}

// Throws away all letter sprites and makes new ones: decodes the string to code points, loads the
// page, lays out lines from each glyph's xAdvance, sizes the label, then places one sprite per
// drawable glyph.
void LabelBMFont::updateLetters() {
    for (Sprite* letter : _letters) {
        if (!letter) continue;
        letter->removeFromParentAndCleanup(true);
        letter->release();
    }
    _letters.clear();
    std::u32string text;
    // With no font or a string that is not valid UTF-8, the label is left empty and zero-sized.
    if (!_hasFont || !StringUtils::UTF8ToUTF32(_text, text)) {
        setContentSize(Size::ZERO);
        return;
    }
    Texture2D* page = nullptr;
    // The existence check keeps addImage() from being asked for a page that is not there; the
    // letters are still made, but hidden.
    if (FileUtils::getInstance()->isFileExist(_config.getAtlasName()))
        page = Director::getInstance()->getTextureCache()->addImage(_config.getAtlasName());
    if (!page)
        log("LabelBMFont: no page image \"%s\"; the letters have no texture", _config.getAtlasName().c_str());

    // Code points the font has no definition for take no horizontal room.
    auto advance = [this](char32_t c) {
        const BMFontDef* def = _config.charDef(c);
        return def ? static_cast<float>(def->xAdvance) : 0.0f;
    };
    std::vector<GlyphPlace> places;
    // The loops below index places by code point, so they rely on it holding one entry per code
    // point of text.
    const TextBlock block = layoutText(text, advance, _width, _lineBreakWithoutSpaces, &places);
    const float lineHeight = static_cast<float>(_config.getCommonHeight());
    // Each line takes the font's common height; 3 lines at 32 give a height of 96.
    const float height = lineHeight * block.lines;
    setContentSize(Size(block.width, height));

    // Lines shorter than the block move right by the alignment's share of the difference.
    std::vector<float> lineWidths(static_cast<size_t>(block.lines), 0.0f);
    // A line's width is the furthest right edge (pen x plus advance) of its letters; line breaks
    // and places past the last line are left out.
    for (size_t i = 0; i < text.size(); ++i)
        if (places[i].line < block.lines && text[i] != U'\n')
            lineWidths[static_cast<size_t>(places[i].line)] =
                std::max(lineWidths[static_cast<size_t>(places[i].line)], places[i].x + advance(text[i]));
    // For a block 100 wide, a 60-wide line moves right by 20 when centred, by 40 when
    // right-aligned, and stays put when left-aligned.
    const float share = _alignment == TextHAlignment::CENTER  ? 0.5f
                        : _alignment == TextHAlignment::RIGHT ? 1.0f
                                                              : 0.0f;

    // One slot per code point, so getLetter() indexes match the string; slots stay null where no
    // sprite is made.
    _letters.assign(text.size(), nullptr);
    for (size_t i = 0; i < text.size(); ++i) {
        const BMFontDef* def = _config.charDef(text[i]);
        // Glyphs with an empty rectangle, such as spaces, advance the pen but get no sprite.
        if (!def || def->rect.size.width <= 0 || def->rect.size.height <= 0) continue;
        Rect rect = def->rect;
        // The image offset moves where in the page each letter is cut from.
        rect.origin = rect.origin + _imageOffset;
        Sprite* letter = Sprite::createWithTexture(page, rect);
        if (!letter) continue;
        letter->setBlendFunc(_blendFunc);
        // Without the page a letter would show as a plain rectangle.
        if (!page) letter->setVisible(false);
        // A place past the last line is drawn on the last line.
        const int line = std::min(places[i].line, block.lines - 1);
        const float shift = (block.width - lineWidths[static_cast<size_t>(line)]) * share;
        letter->setPosition(Vec2(shift + places[i].x + def->xOffset + rect.size.width / 2.0f,
                                 height - line * lineHeight - def->yOffset - rect.size.height / 2.0f));
        // The child's tag is the code-point index.
        addChild(letter, 0, static_cast<int>(i));
        // The label's own hold, given back in the destructor or at the next rebuild.
        letter->retain();
        _letters[i] = letter;
    }
}

}  // namespace cocos2d

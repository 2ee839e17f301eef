// System-font labels.
#include "2d/LabelTTF.h"

#include "2d/Label.h"
#include "base/Autoreleased.h"
#include "platform/FileUtils.h"
#include "renderer/QuadColors.h"

#include <climits>
#include <cmath>

namespace cocos2d {

namespace {

// The definition's integer size, held to its range.
int fontSizeOf(float fontSize) {
    // Zero, negative and NaN sizes give 0, sizes at or past INT_MAX give INT_MAX, and the rest are
    // truncated, so 12.9 gives 12.
    if (!(fontSize > 0.0f)) return 0;
    return fontSize >= static_cast<float>(INT_MAX) ? INT_MAX : static_cast<int>(fontSize);
}

// Only the exact endings .ttf, .otf, .TTF and .OTF count, and only for an existing file; a name
// with no dot is never a font file.
bool isFontFile(const std::string& name) {
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos) return false;
    const std::string ending = name.substr(dot);
    return (ending == ".ttf" || ending == ".otf" || ending == ".TTF" || ending == ".OTF") &&
           FileUtils::getInstance()->isFileExist(name);
}

}  // namespace

// init() gives an empty string in Helvetica at size 12.
LabelTTF* LabelTTF::create() {
    return autoreleasedIfInit(new LabelTTF(), &LabelTTF::init);
}

LabelTTF* LabelTTF::create(const std::string& string, const std::string& fontName, float fontSize,
                           const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    return autoreleasedIfInit(new LabelTTF(), &LabelTTF::initWithString, string, fontName, fontSize,
                              dimensions, hAlignment, vAlignment);
}

LabelTTF* LabelTTF::createWithFontDefinition(const std::string& string, FontDefinition& textDefinition) {
    return autoreleasedIfInit(new LabelTTF(), &LabelTTF::initWithStringAndTextDefinition, string,
                              textDefinition);
}

// _measure is created here, before any init, so every init path and setter can configure it.
LabelTTF::LabelTTF() : BlendHolder(BlendFunc::ALPHA_PREMULTIPLIED) {
    _anchorPoint = Vec2(0.5f, 0.5f);
    _measure = Label::create();
    _measure->retain();
}

LabelTTF::~LabelTTF() {
    _measure->release();
}

// The defaults go through initWithString(), so they are measured like any other string.
bool LabelTTF::init() {
    return initWithString("", "Helvetica", 12);
}

bool LabelTTF::initWithString(const std::string& string, const std::string& fontName, float fontSize,
                              const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    if (!Node::init()) return false;
    FontDefinition definition;
    definition._fontName = fontName;
    definition._fontSize = fontSizeOf(fontSize);
    definition._dimensions = dimensions;
    definition._alignment = hAlignment;
    definition._vertAlignment = vAlignment;
    // The whole definition is replaced, so any shadow, stroke or fill colour set before returns to
    // the definition's defaults.
    _definition = definition;
    _text = string;
    updateContent();
    return true;
}

// The definition is taken as given: its font size is not held to a range as in initWithString().
bool LabelTTF::initWithStringAndTextDefinition(const std::string& string, FontDefinition& textDefinition) {
    if (!Node::init()) return false;
    _definition = textDefinition;
    _text = string;
    updateContent();
    return true;
}

void LabelTTF::setTextDefinition(const FontDefinition& theDefinition) {
    _definition = theDefinition;
    updateContent();
}

// Only records the settings; nothing is re-measured, and the last argument is ignored.
void LabelTTF::enableShadow(const Size& shadowOffset, float shadowOpacity, float shadowBlur, bool) {
    _definition._shadow._shadowEnabled = true;
    _definition._shadow._shadowOffset = shadowOffset;
    _definition._shadow._shadowOpacity = shadowOpacity;
    _definition._shadow._shadowBlur = shadowBlur;
}

void LabelTTF::disableShadow(bool) {
    _definition._shadow._shadowEnabled = false;
}

void LabelTTF::enableStroke(const Color3B& strokeColor, float strokeSize, bool) {
    _definition._stroke._strokeEnabled = true;
    _definition._stroke._strokeColor = strokeColor;
    _definition._stroke._strokeSize = strokeSize;
}

void LabelTTF::disableStroke(bool) {
    _definition._stroke._strokeEnabled = false;
}

// The fill colour is read only in draw(), so nothing needs re-measuring.
void LabelTTF::setFontFillColor(const Color3B& tintColor, bool) {
    _definition._fontFillColor = tintColor;
}

// An unchanged string skips re-measuring.
void LabelTTF::setString(const std::string& label) {
    if (label == _text) return;
    _text = label;
    updateContent();
}

// Passed straight to the measuring label without updateContent(), so the content size stays as it
// was.
void LabelTTF::setHorizontalAlignment(TextHAlignment alignment) {
    _definition._alignment = alignment;
    _measure->setHorizontalAlignment(alignment);
}

void LabelTTF::setVerticalAlignment(TextVAlignment verticalAlignment) {
    _definition._vertAlignment = verticalAlignment;
    _measure->setVerticalAlignment(verticalAlignment);
}

void LabelTTF::setDimensions(const Size& dim) {
    _definition._dimensions = dim;
    updateContent();
}

void LabelTTF::setFontSize(float fontSize) {
    _definition._fontSize = fontSizeOf(fontSize);
    updateContent();
}

void LabelTTF::setFontName(const std::string& fontName) {
    _definition._fontName = fontName;
    updateContent();
}

// Sets up _measure from the definition and the string, then copies its size. Because the test
// short-circuits, setTTFConfig() is tried only for an existing font file at a positive size. Any
// failure falls back to the system font of that name and size.
void LabelTTF::updateContent() {
    const float size = static_cast<float>(_definition._fontSize);
    // A font file that loads measures with its glyphs; otherwise the system-font estimate.
    if (!(isFontFile(_definition._fontName) && size > 0 &&
          _measure->setTTFConfig(TTFConfig(_definition._fontName, size)))) {
        _measure->setSystemFontName(_definition._fontName);
        _measure->setSystemFontSize(size);
    }
    _measure->setDimensions(_definition._dimensions.width, _definition._dimensions.height);
    _measure->setAlignment(_definition._alignment, _definition._vertAlignment);
    _measure->setString(_text);
    // The label's size is whatever the measuring label reports after the string is set.
    setContentSize(_measure->getContentSize());
}

// The fill colour with the definition's alpha, tinted by the node's displayed colour and opacity,
// is drawn through _measure with this label's transform, blend function, flips and global z order.
void LabelTTF::draw(Renderer* renderer, const Mat4& transform, uint32_t /*flags*/) {
    const Color4B color = tintedColor(Color4B(_definition._fontFillColor, _definition._fontAlpha),
                                      _displayedColor, _displayedOpacity);
    _measure->queueText(renderer, transform, color, _blendFunc, _flippedX, _flippedY, getGlobalZOrder(),
                        this);
}

}  // namespace cocos2d

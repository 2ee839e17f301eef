// Text widgets.
#include "ui/UIText.h"

#include "base/Autoreleased.h"
#include "base/StringUtils.h"
#include "ui/UIContentSize.h"

namespace cocos2d {
namespace ui {

// Returns the result of autoreleasedIfInit with Text::init, so whatever that returns for a failed
// init is passed straight to the caller.
Text* Text::create() {
    return autoreleasedIfInit(new Text(), &Text::init);
}

// Gives null when the plain create fails. setFontSize and setString each resize the widget, so
// after setString the size reflects both the new font size and the text.
Text* Text::create(const std::string& textContent, const std::string& fontName, float fontSize) {
    Text* text = create();
    if (!text) return nullptr;
    text->setFontName(fontName);
    text->setFontSize(fontSize);
    text->setString(textContent);
    return text;
}

bool Text::init() {
    if (!Widget::init()) return false;
    // The content size follows the text, or the text area, through updateSizeFromContent rather
    // than a size set from outside.
    _ignoreSize = true;
    return true;
}

void Text::setString(const std::string& text) {
    _text = text;
    updateSizeFromContent();
}

ssize_t Text::getStringLength() const {
    // The length is counted in characters rather than bytes of _text.
    return static_cast<ssize_t>(StringUtils::countCharacterStarts(_text));
}

void Text::setFontSize(float size) {
    _fontSize = size;
    updateSizeFromContent();
}

void Text::setTextAreaSize(const Size& size) {
    _textAreaSize = size;
    updateSizeFromContent();
}

Size Text::getAutoRenderSize() const {
    // A text area with both sides positive fixes the size. For example, an area of 100x0 falls
    // back to measuring the text.
    if (_textAreaSize.width > 0 && _textAreaSize.height > 0) return _textAreaSize;
    return detail::textSize(_text, _fontSize);
}

Widget* Text::createCloneInstance() {
    return Text::create();
}

void Text::copySpecialProperties(Widget* model) {
    auto* text = dynamic_cast<Text*>(model);
    if (!text) return;
    _fontSize = text->_fontSize;
    _fontName = text->_fontName;
    _textColor = text->_textColor;
    _textAreaSize = text->_textAreaSize;
    _hAlignment = text->_hAlignment;
    _vAlignment = text->_vAlignment;
    // setString runs last so the size is recomputed with the copied font size and text area
    // already in place.
    setString(text->_text);
}

}  // namespace ui
}  // namespace cocos2d

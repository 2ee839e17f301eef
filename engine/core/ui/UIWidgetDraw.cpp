// What each widget draws: its images for its state and its text, over its content size.
#include "ui/UIButton.h"
#include "ui/UICheckBox.h"
#include "ui/UIEditBox.h"
#include "ui/UILayout.h"
#include "ui/UIScale9Sprite.h"
#include "ui/UISlider.h"
#include "ui/UIText.h"
#include "ui/UITextField.h"

#include <algorithm>

namespace cocos2d {
namespace ui {

namespace {

const Color4B kWhite(255, 255, 255, 255);

// Widgets made without a font size (a negative one) still show their text.
constexpr float kDefaultFontSize = 20.0f;

}  // namespace

// Sets the file on every draw, so the image always follows the current _fileName. It then queues
// the image over the whole content size with _capInsets. The true flag sits in the slot that
// Button::draw fills with _scale9Enabled.
void Scale9Sprite::draw(Renderer* renderer, const Mat4& transform, uint32_t /*flags*/) {
    _image.setFile(_fileName);
    _image.queue(renderer, transform, _contentSize, detail::tinted(kWhite, this), true, _capInsets,
                 getGlobalZOrder(), this);
}

void Button::draw(Renderer* renderer, const Mat4& transform, uint32_t /*flags*/) {
    // Picks the image for the state. A disabled button uses _disabledFile if one is set. An
    // enabled, highlighted button uses _pressedFile if one is set. Every other case falls back to
    // _normalFile. For example, a disabled button with an empty _disabledFile shows the normal
    // image, and a highlight never shows the pressed image while the button is disabled.
    const std::string* file = &_normalFile;
    if (!_enabled && !_disabledFile.empty())
        file = &_disabledFile;
    else if (_enabled && _highlight && !_pressedFile.empty())
        file = &_pressedFile;
    _image.setFile(*file);
    // Rect() passes no cap insets, so a scale-9 button stretches without insets of its own.
    _image.queue(renderer, transform, _contentSize, detail::tinted(kWhite, this), _scale9Enabled, Rect(),
                 getGlobalZOrder(), this);
    // The title is centred on both axes over the content size. Its font size is passed through as
    // set, with no kDefaultFontSize fallback, unlike TextField and EditBox.
    detail::WidgetText::Style style;
    style.font = _titleFontName;
    style.fontSize = _titleFontSize;
    style.hAlignment = TextHAlignment::CENTER;
    style.vAlignment = TextVAlignment::CENTER;
    // The title colour is made fully opaque (alpha 255) before it is tinted.
    _title.queue(renderer, transform, _contentSize, _titleText, style,
                 detail::tinted(Color4B(_titleColor, 255), this), getGlobalZOrder(), this);
}

void Text::draw(Renderer* renderer, const Mat4& transform, uint32_t /*flags*/) {
    detail::WidgetText::Style style;
    style.font = _fontName;
    style.fontSize = _fontSize;
    // Text wraps only when both sides of _textAreaSize are positive. For example, (200, 50) wraps
    // at 200, while (200, 0) gives 0 and no wrapping.
    style.wrapWidth = _textAreaSize.width > 0 && _textAreaSize.height > 0 ? _textAreaSize.width : 0.0f;
    style.hAlignment = _hAlignment;
    style.vAlignment = _vAlignment;
    _shown.queue(renderer, transform, _contentSize, _text, style, detail::tinted(_textColor, this),
                 getGlobalZOrder(), this);
}

void TextField::draw(Renderer* renderer, const Mat4& transform, uint32_t /*flags*/) {
    const bool empty = _text.empty();
    detail::WidgetText::Style style;
    style.font = _fontName;
    // A font size of zero or less falls back to the default. For example, 0 or -1 gives 20, and 14
    // stays 14.
    style.fontSize = _fontSize > 0 ? static_cast<float>(_fontSize) : kDefaultFontSize;
    style.hAlignment = _hAlignment;
    style.vAlignment = _vAlignment;
    // An empty _text shows _placeHolder in _placeHolderColor. Otherwise getDisplayedText() is
    // drawn in _textColor, rather than _text itself.
    _shown.queue(renderer, transform, _contentSize, empty ? _placeHolder : getDisplayedText(), style,
                 detail::tinted(empty ? _placeHolderColor : _textColor, this), getGlobalZOrder(), this);
}

void EditBox::draw(Renderer* renderer, const Mat4& transform, uint32_t /*flags*/) {
    // The background is queued before the text, and both use the same global Z order.
    _background.setFile(_backgroundFile);
    _background.queue(renderer, transform, _contentSize, detail::tinted(kWhite, this), true, Rect(),
                      getGlobalZOrder(), this);
    const bool empty = _text.empty();
    detail::WidgetText::Style style;
    style.font = _fontName;
    style.fontSize = _fontSize > 0 ? static_cast<float>(_fontSize) : kDefaultFontSize;
    // Only the vertical alignment is set, so the horizontal alignment keeps the Style default.
    // Unlike TextField, the raw _text is drawn below.
    style.vAlignment = TextVAlignment::CENTER;
    _shown.queue(renderer, transform, _contentSize, empty ? _placeHolder : _text, style,
                 detail::tinted(empty ? _placeholderFontColor : _fontColor, this), getGlobalZOrder(), this);
}

void AbstractCheckButton::draw(Renderer* renderer, const Mat4& transform, uint32_t /*flags*/) {
    // A disabled button with a disabled file uses that file. Otherwise a highlight selects
    // _backGroundSelectedFile if one is set. This second test does not check _enabled, so a
    // disabled button with no disabled file can still show the selected image.
    const std::string* back = &_backGroundFile;
    if (!_enabled && !_backGroundDisabledFile.empty())
        back = &_backGroundDisabledFile;
    else if (_highlight && !_backGroundSelectedFile.empty())
        back = &_backGroundSelectedFile;
    const Color4B color = detail::tinted(kWhite, this);
    _backGroundImage.setFile(*back);
    _backGroundImage.queue(renderer, transform, _contentSize, color, false, Rect(), getGlobalZOrder(), this);
    // The cross is drawn only while the button is selected, over the same content size and with
    // the same colour as the background.
    if (!_isSelected) return;
    _crossImage.setFile(!_enabled && !_crossDisabledFile.empty() ? _crossDisabledFile : _crossFile);
    _crossImage.queue(renderer, transform, _contentSize, color, false, Rect(), getGlobalZOrder(), this);
}

void Slider::draw(Renderer* renderer, const Mat4& transform, uint32_t /*flags*/) {
    const Color4B color = detail::tinted(kWhite, this);
    _barImage.setFile(_barFile);
    _barImage.queue(renderer, transform, _contentSize, color, false, Rect(), getGlobalZOrder(), this);
    // share is the filled fraction. For example, _percent 30 with _maxPercent 100 gives 0.3. A
    // _maxPercent of zero or less gives 0 and avoids the division.
    const float share =
        _maxPercent > 0 ? static_cast<float>(_percent) / static_cast<float>(_maxPercent) : 0.0f;
    _progressImage.setFile(_progressBarFile);
    // The progress image keeps the full height but is cut to the fraction of the width. For
    // example, 400 wide with share 0.3 gives a width of 120.
    _progressImage.queue(renderer, transform, Size(_contentSize.width * share, _contentSize.height), color,
                         false, Rect(), getGlobalZOrder(), this);
    _ballImage.setFile(_ballNormalFile);
    // The file is set before the size is read, so the ball is drawn at the size of its own image
    // rather than the content size.
    const Size ball = _ballImage.getSize();
    Mat4 at = transform;
    // This centres the ball on the end of the progress bar and centres it vertically. For example,
    // a width of 400, share 0.3, a 40x40 ball and a height of 20 give x = 120 - 20 = 100 and y =
    // (20 - 40) / 2 = -10.
    at.translate(_contentSize.width * share - ball.width / 2.0f, (_contentSize.height - ball.height) / 2.0f,
                 0.0f);
    _ballImage.queue(renderer, at, ball, color, false, Rect(), getGlobalZOrder(), this);
}

void Layout::draw(Renderer* renderer, const Mat4& transform, uint32_t /*flags*/) {
    // NONE draws nothing. Every other type queues the same solid rectangle, in _backGroundColor
    // with _backGroundColorOpacity as its alpha.
    if (_colorType == BackGroundColorType::NONE) return;
    detail::queueRectangle(_backGroundCommand, renderer, transform, _contentSize,
                           detail::tinted(Color4B(_backGroundColor, _backGroundColorOpacity), this),
                           getGlobalZOrder(), this);
}

}  // namespace ui
}  // namespace cocos2d

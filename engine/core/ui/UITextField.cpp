// Text fields.
#include "ui/UITextField.h"

#include "base/Autoreleased.h"
#include "base/StringUtils.h"
#include "base/Touch.h"
#include "ui/UIContentSize.h"
#include "ui/UITextInput.h"

#include <algorithm>

namespace cocos2d {
namespace ui {

TextField* TextField::create() {
    return autoreleasedIfInit(new TextField(), &TextField::init);
}

// Gives null when the plain create fails. The placeholder is set last so its size, which is
// measured while the text is empty, uses the new font size.
TextField* TextField::create(const std::string& placeholder, const std::string& fontName, int fontSize) {
    TextField* field = create();
    if (!field) return nullptr;
    field->setFontName(fontName);
    field->setFontSize(fontSize);
    field->setPlaceHolder(placeholder);
    return field;
}

// The receiver's callbacks capture this raw pointer, which holds up because _input is owned by the
// field and is destroyed with it.
TextField::TextField() : _input(new detail::TextInput()) {
    _input->onAttach = [this] { dispatchEvent(EventType::ATTACH_WITH_IME); };
    _input->onDetach = [this] { dispatchEvent(EventType::DETACH_WITH_IME); };
    _input->onInsert = [this](const std::string& text) { insertText(text); };
    _input->onDelete = [this] { deleteBackward(); };
}

// The receiver goes first and quietly: a field that dies while typed into tells nobody.
TextField::~TextField() = default;

bool TextField::init() {
    if (!Widget::init()) return false;
    _ignoreSize = true;
    // Sizes the empty field from its placeholder at the default font size.
    updateSizeFromContent();
    // Touch is on so that onTouchBegan can attach the field for typing.
    setTouchEnabled(true);
    return true;
}

void TextField::setString(const std::string& text) {
    // Cuts the text to _maxLength characters. For example, a maximum of 3 turns "hello" into
    // "hel", and a negative maximum counts as 0.
    _text = _maxLengthEnabled
                ? StringUtils::firstCharacters(text, static_cast<size_t>(std::max(0, _maxLength)))
                : text;
    updateSizeFromContent();
}

int TextField::getStringLength() const {
    return static_cast<int>(StringUtils::countCharacterStarts(_text));
}

void TextField::setPlaceHolder(const std::string& placeholder) {
    _placeHolder = placeholder;
    updateSizeFromContent();
}

void TextField::setFontSize(int size) {
    _fontSize = size;
    updateSizeFromContent();
}

void TextField::setMaxLengthEnabled(bool enabled) {
    _maxLengthEnabled = enabled;
    // Enabling the limit applies it to the current text at once; disabling it does not bring back
    // text that was already cut.
    if (enabled) setString(_text);
}

void TextField::setMaxLength(int length) {
    // Negative lengths clamp to 0, which, with the limit on, accepts no text at all.
    _maxLength = std::max(0, length);
    if (_maxLengthEnabled) setString(_text);
}

void TextField::setPasswordEnabled(bool enabled) {
    _passwordEnabled = enabled;
    updateSizeFromContent();
}

void TextField::setPasswordStyleText(const char* styleText) {
    // One character: the style stands for each character of the text.
    if (!styleText || !*styleText) return;
    // Keeps only the first character, so "#$" becomes "#".
    _passwordStyleText = StringUtils::firstCharacters(styleText, 1);
    updateSizeFromContent();
}

std::string TextField::getDisplayedText() const {
    if (!_passwordEnabled) return _text;
    std::string shown;
    // One style copy is added per character; with "*", the text "abc" shows as "***".
    for (size_t i = StringUtils::countCharacterStarts(_text); i > 0; --i)
        shown += _passwordStyleText;
    return shown;
}

Size TextField::getAutoRenderSize() const {
    // Empty text measures the placeholder; otherwise the displayed form is measured, so a password
    // field is sized by its style characters.
    const std::string shown = _text.empty() ? _placeHolder : getDisplayedText();
    return detail::textSize(shown, static_cast<float>(_fontSize));
}

// ---- typing ----

void TextField::attachWithIME() {
    _input->attachWithIME();
}

void TextField::detachWithIME() {
    _input->detachWithIME();
}

bool TextField::isAttachedWithIME() const {
    return _input->isAttachedWithIME();
}

void TextField::insertText(const std::string& typed) {
    // Keeps the field alive while the listener and detachWithIME run.
    RefGuard hold(this);
    // A line break ends the typing; what came before it still counts.
    const size_t lineEnd = typed.find_first_of("\r\n");
    // When no line break is found, npos keeps the whole string; "ab\ncd" keeps "ab".
    std::string text = typed.substr(0, lineEnd);
    if (_maxLengthEnabled) {
        const size_t have = StringUtils::countCharacterStarts(_text);
        // This is the room left in characters. For example, a maximum of 5 with 3 already held
        // gives 2, and a text at or over the maximum gives 0.
        const size_t room =
            have < static_cast<size_t>(_maxLength) ? static_cast<size_t>(_maxLength) - have : 0;
        text = StringUtils::firstCharacters(text, room);
    }
    // An insert that added nothing raises no event, as with a lone line break or a full field.
    if (!text.empty()) {
        _text += text;
        updateSizeFromContent();
        dispatchEvent(EventType::INSERT_TEXT);
    }
    // Detaches even when nothing was inserted, so a line break always ends typing.
    if (lineEnd != std::string::npos) detachWithIME();
}

void TextField::deleteBackward() {
    if (_text.empty()) return;
    RefGuard hold(this);
    StringUtils::removeLastCharacter(_text);
    updateSizeFromContent();
    dispatchEvent(EventType::DELETE_BACKWARD);
}

void TextField::dispatchEvent(EventType type) {
    if (!_eventCallback) return;
    RefGuard hold(this);
    // Calls a copy so that a listener which replaces _eventCallback does not destroy the function
    // while it is running.
    ccTextFieldCallback callback = _eventCallback;
    callback(this, type);
}

// ---- touches ----

bool TextField::hitTest(const Vec2& pt, const Camera* camera, Vec3* p) const {
    // With the touch area off, the content rectangle decides the hit.
    if (!_touchAreaEnabled) return Widget::hitTest(pt, camera, p);
    const Vec2 local = convertToNodeSpace(pt);
    if (p) *p = Vec3(local.x, local.y, 0.0f);
    const Vec2 centre(_contentSize.width / 2.0f, _contentSize.height / 2.0f);
    // The rectangle is centred on the content. For example, content of 100x40 with a touch size of
    // 60x60 spans x 20..80 and y -10..50.
    return Rect(centre.x - _touchSize.width / 2.0f, centre.y - _touchSize.height / 2.0f, _touchSize.width,
                _touchSize.height)
        .containsPoint(local);
}

bool TextField::onTouchBegan(Touch* touch, Event* event) {
    RefGuard hold(this);
    // Attaching or detaching follows _hitted after the base call, so a touch that misses detaches
    // this field.
    const bool claimed = Widget::onTouchBegan(touch, event);
    if (_hitted)
        attachWithIME();
    else
        detachWithIME();
    return claimed;
}

void TextField::onExit() {
    // Typing never goes to a field that is not on the screen.
    detachWithIME();
    Widget::onExit();
}

// ---- copies ----

Widget* TextField::createCloneInstance() {
    return TextField::create();
}

void TextField::copySpecialProperties(Widget* model) {
    auto* field = dynamic_cast<TextField*>(model);
    if (!field) return;
    _placeHolder = field->_placeHolder;
    _placeHolderColor = field->_placeHolderColor;
    _textColor = field->_textColor;
    _fontSize = field->_fontSize;
    _fontName = field->_fontName;
    _maxLengthEnabled = field->_maxLengthEnabled;
    _maxLength = field->_maxLength;
    _passwordEnabled = field->_passwordEnabled;
    _passwordStyleText = field->_passwordStyleText;
    _cursorEnabled = field->_cursorEnabled;
    _hAlignment = field->_hAlignment;
    _vAlignment = field->_vAlignment;
    _touchSize = field->_touchSize;
    _touchAreaEnabled = field->_touchAreaEnabled;
    // The listener is copied here as well; copyProperties has already copied the touch and click
    // listeners.
    _eventCallback = field->_eventCallback;
    // setString runs last so the copied limit and font size apply to the text and its size.
    setString(field->_text);
}

}  // namespace ui
}  // namespace cocos2d

// Edit boxes and the script events of their handler.
#include "ui/UIEditBox.h"

#include "base/Autoreleased.h"
#include "base/StringUtils.h"
#include "base/ScriptSupport.h"
#include "ui/UIScale9Sprite.h"
#include "ui/UITextInput.h"

namespace cocos2d {
namespace ui {

// texType is ignored; the box is initialised with the given size and background file.
EditBox* EditBox::create(const Size& size, const std::string& normalImage, TextureResType /*texType*/) {
    return autoreleasedIfInit(new EditBox(), &EditBox::initWithSize, size, normalImage);
}

// Only the normal sprite's file name is used, and a null sprite gives no background.
EditBox* EditBox::create(const Size& size, Scale9Sprite* normalSprite, Scale9Sprite* /*pressedSprite*/,
                         Scale9Sprite* /*disabledSprite*/) {
    return create(size, normalSprite ? normalSprite->getFileName() : std::string());
}

// Keyboard input events are routed to this box: attach and detach become the "began" and "ended"
// script events.
EditBox::EditBox() : _input(new detail::TextInput()) {
    _input->onAttach = [this] { sendScriptEvent("began"); };
    _input->onDetach = [this] { sendScriptEvent("ended"); };
    _input->onInsert = [this](const std::string& text) { insertText(text); };
    _input->onDelete = [this] { deleteBackward(); };
}

EditBox::~EditBox() {
    // The receiver goes quietly with the box; the handler is the box's own.
    _input.reset();
    // Unregistering releases the handler through the script engine manager.
    unregisterScriptEditBoxHandler();
}

bool EditBox::initWithSize(const Size& size, const std::string& normalImage) {
    if (!Widget::init()) return false;
    _backgroundFile = normalImage;
    setContentSize(size);
    setTouchEnabled(true);
    return true;
}

// A null pointer counts as empty text. A positive _maxLength cuts the text to that many
// characters, while zero or less means no limit. No "changed" event is sent.
void EditBox::setText(const char* text) {
    const std::string value = text ? text : "";
    _text = _maxLength > 0 ? StringUtils::firstCharacters(value, static_cast<size_t>(_maxLength)) : value;
}

// The limit is applied to the current text at once. For example, "hello" under a limit of 3
// becomes "hel".
void EditBox::setMaxLength(int maxLength) {
    _maxLength = maxLength;
    setText(_text.c_str());
}

void EditBox::registerScriptEditBoxHandler(int handler) {
    // The previous handler is released first; a handler of 0 means none.
    unregisterScriptEditBoxHandler();
    _scriptEditBoxHandler = handler;
}

void EditBox::unregisterScriptEditBoxHandler() {
    if (_scriptEditBoxHandler == 0) return;
    ScriptEngineManager::releaseScriptHandler(_scriptEditBoxHandler);
    _scriptEditBoxHandler = 0;
}

void EditBox::sendScriptEvent(const char* name) {
    if (_scriptEditBoxHandler == 0) return;
    ScriptEngineProtocol* engine = ScriptEngineManager::getScriptEngineIfExists();
    if (!engine) return;
    // The guard keeps the box alive while the script runs.
    RefGuard hold(this);
    CommonScriptData data(_scriptEditBoxHandler, name, this);
    ScriptEvent event(kCommonEvent, &data);
    engine->sendEvent(&event);
}

void EditBox::openKeyboard() {
    _input->attachWithIME();
}

void EditBox::closeKeyboard() {
    _input->detachWithIME();
}

// Only the text before the first CR or LF is kept, limited to the room left. Example: limit 5,
// current "abc", typed "defg\n" adds "de" and sends "changed", then closes the keyboard and sends
// "return". Whatever follows the line break is dropped.
void EditBox::insertText(const std::string& typed) {
    RefGuard hold(this);
    const size_t lineEnd = typed.find_first_of("\r\n");
    std::string text = typed.substr(0, lineEnd);
    if (_maxLength > 0) {
        const size_t have = StringUtils::countCharacterStarts(_text);
        const size_t max = static_cast<size_t>(_maxLength);
        text = StringUtils::firstCharacters(text, have < max ? max - have : 0);
    }
    // When nothing fits, no "changed" event is sent.
    if (!text.empty()) {
        _text += text;
        sendScriptEvent("changed");
    }
    if (lineEnd == std::string::npos) return;
    // Enter: the editing ends, then the box reports the return key.
    closeKeyboard();
    sendScriptEvent("return");
}

void EditBox::deleteBackward() {
    // Deleting from empty text sends no event.
    if (_text.empty()) return;
    RefGuard hold(this);
    StringUtils::removeLastCharacter(_text);
    sendScriptEvent("changed");
}

bool EditBox::onTouchBegan(Touch* touch, Event* event) {
    RefGuard hold(this);
    const bool claimed = Widget::onTouchBegan(touch, event);
    // A touch that misses the box closes the keyboard.
    if (!_hitted) closeKeyboard();
    return claimed;
}

void EditBox::releaseUpEvent() {
    RefGuard hold(this);
    Widget::releaseUpEvent();
    // A click on the box opens the keyboard.
    openKeyboard();
}

void EditBox::onExit() {
    // The keyboard closes before the base exit handling runs.
    closeKeyboard();
    Widget::onExit();
}

// The clone is created from this box's current size and background file.
Widget* EditBox::createCloneInstance() {
    return EditBox::create(getContentSize(), _backgroundFile);
}

void EditBox::copySpecialProperties(Widget* model) {
    auto* box = dynamic_cast<EditBox*>(model);
    if (!box) return;
    // Not the Lua handler: it belongs to the box it was registered on.
    _placeHolder = box->_placeHolder;
    _fontName = box->_fontName;
    _fontSize = box->_fontSize;
    _fontColor = box->_fontColor;
    _placeholderFontColor = box->_placeholderFontColor;
    _maxLength = box->_maxLength;
    _backgroundFile = box->_backgroundFile;
    // _maxLength is copied before setText, so the copied text is cut to the model's limit.
    setText(box->_text.c_str());
}

}  // namespace ui
}  // namespace cocos2d

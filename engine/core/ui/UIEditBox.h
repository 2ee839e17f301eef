// An edit box: a click starts typing into it, a touch elsewhere or Enter ends it. Its one Lua handler hears
// "began", "changed", "ended" and, after Enter, "return".
#pragma once

#include "ui/UIDrawing.h"
#include "ui/UIWidget.h"

#include <memory>

namespace cocos2d {
namespace ui {

namespace detail {
class TextInput;
}
class Scale9Sprite;

class EditBox : public Widget {
public:
    enum class InputMode { ANY = 0, EMAIL_ADDRESS, NUMERIC, PHONE_NUMBER, URL, DECIMAL, SINGLE_LINE };
    enum class InputFlag {
        PASSWORD = 0,
        SENSITIVE,
        INITIAL_CAPS_WORD,
        INITIAL_CAPS_SENTENCE,
        INITIAL_CAPS_ALL_CHARACTERS,
        LOWERCASE_ALL_CHARACTERS,
    };
    enum class KeyboardReturnType { DEFAULT = 0, DONE, SEND, SEARCH, GO, NEXT };

    static EditBox* create(const Size& size, const std::string& normalImage,
                           TextureResType texType = TextureResType::LOCAL);
    static EditBox* create(const Size& size, Scale9Sprite* normalSprite,
                           Scale9Sprite* pressedSprite = nullptr, Scale9Sprite* disabledSprite = nullptr);

    EditBox();
    ~EditBox() override;
    bool initWithSize(const Size& size, const std::string& normalImage);

    void setText(const char* text);
    const char* getText() const { return _text.c_str(); }
    void setPlaceHolder(const char* placeholder) { _placeHolder = placeholder ? placeholder : ""; }
    const char* getPlaceHolder() const { return _placeHolder.c_str(); }
    void setFontName(const char* name) { _fontName = name ? name : ""; }
    void setFontSize(int size) { _fontSize = size; }
    int getFontSize() const { return _fontSize; }
    void setFontColor(const Color4B& color) { _fontColor = color; }
    // In characters; 0 or less: no limit.
    void setMaxLength(int maxLength);
    int getMaxLength() const { return _maxLength; }
    // Kept for the scripts: the box takes every key the same whatever its mode, flag or return key.
    void setInputMode(InputMode /*mode*/) {}
    void setInputFlag(InputFlag /*flag*/) {}
    void setReturnType(KeyboardReturnType /*type*/) {}

    // The Lua handler (a function reference id); a previous one is released through the script engine.
    void registerScriptEditBoxHandler(int handler);
    void unregisterScriptEditBoxHandler();

    // Starts typing into the box.
    void openKeyboard();
    void closeKeyboard();

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onExit() override;
    // The background stretched in nine parts, then the text (or the placeholder) at the left.
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

protected:
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;
    // A click opens the keyboard.
    void releaseUpEvent() override;

    void insertText(const std::string& text);
    void deleteBackward();
    void sendScriptEvent(const char* name);

    std::unique_ptr<detail::TextInput> _input;
    int _scriptEditBoxHandler = 0;
    std::string _text;
    std::string _placeHolder;
    std::string _fontName;
    int _fontSize = -1;
    Color4B _fontColor{255, 255, 255, 255};
    Color4B _placeholderFontColor{166, 166, 166, 255};
    int _maxLength = -1;
    std::string _backgroundFile;
    detail::WidgetImage _background;
    detail::WidgetText _shown;
};

}  // namespace ui
}  // namespace cocos2d

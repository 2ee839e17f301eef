// A one-line text field: a touch inside starts typing into it (attach), a touch elsewhere or Enter ends it
// (detach); typed characters are appended and Backspace removes the last one, each reported to one listener.
#pragma once

#include "ui/UIDrawing.h"
#include "ui/UIWidget.h"

#include <memory>

namespace cocos2d {
namespace ui {

namespace detail {
class TextInput;
}

class TextField : public Widget {
public:
    enum class EventType { ATTACH_WITH_IME = 0, DETACH_WITH_IME, INSERT_TEXT, DELETE_BACKWARD };
    typedef std::function<void(Ref*, EventType)> ccTextFieldCallback;

    static TextField* create();
    static TextField* create(const std::string& placeholder, const std::string& fontName, int fontSize);

    TextField();
    ~TextField() override;
    bool init() override;

    // Replaces the previous listener.
    void addEventListener(const ccTextFieldCallback& callback) { _eventCallback = callback; }

    // Cut to the maximum length when one is set. No event.
    void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    // In characters.
    int getStringLength() const;
    void setPlaceHolder(const std::string& placeholder);
    const std::string& getPlaceHolder() const { return _placeHolder; }
    void setTextColor(const Color4B& color) { _textColor = color; }
    const Color4B& getTextColor() const { return _textColor; }
    void setFontSize(int size);
    int getFontSize() const { return _fontSize; }
    void setFontName(const std::string& name) { _fontName = name; }
    const std::string& getFontName() const { return _fontName; }

    void setMaxLengthEnabled(bool enabled);
    bool isMaxLengthEnabled() const { return _maxLengthEnabled; }
    // In characters.
    void setMaxLength(int length);
    int getMaxLength() const { return _maxLength; }
    // The text shows as one style character per character.
    void setPasswordEnabled(bool enabled);
    bool isPasswordEnabled() const { return _passwordEnabled; }
    void setPasswordStyleText(const char* styleText);
    // What the field shows: the text, or its password form.
    std::string getDisplayedText() const;

    void setCursorEnabled(bool enabled) { _cursorEnabled = enabled; }
    bool isCursorEnabled() const { return _cursorEnabled; }
    void setTextHorizontalAlignment(TextHAlignment alignment) { _hAlignment = alignment; }
    void setTextVerticalAlignment(TextVAlignment alignment) { _vAlignment = alignment; }

    // Touches hit this area (centred on the field) instead of the content rectangle while enabled.
    void setTouchSize(const Size& size) { _touchSize = size; }
    void setTouchAreaEnabled(bool enabled) { _touchAreaEnabled = enabled; }

    // Typing goes to this field (the field typed into before is detached first).
    void attachWithIME();
    void detachWithIME();
    bool isAttachedWithIME() const;

    bool hitTest(const Vec2& pt, const Camera* camera, Vec3* p) const override;
    // A touch inside attaches the field; one that misses it detaches the field.
    bool onTouchBegan(Touch* touch, Event* event) override;
    void onExit() override;
    // The displayed text, or the placeholder in its colour while there is none.
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

protected:
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;
    Size getAutoRenderSize() const override;

    void insertText(const std::string& text);
    void deleteBackward();
    void dispatchEvent(EventType type);

    std::unique_ptr<detail::TextInput> _input;
    ccTextFieldCallback _eventCallback;
    std::string _text;
    std::string _placeHolder;
    Color4B _placeHolderColor{166, 166, 166, 255};
    Color4B _textColor{255, 255, 255, 255};
    int _fontSize = 10;
    std::string _fontName;
    bool _maxLengthEnabled = false;
    int _maxLength = 0;
    bool _passwordEnabled = false;
    std::string _passwordStyleText = "*";
    bool _cursorEnabled = false;
    TextHAlignment _hAlignment = TextHAlignment::LEFT;
    TextVAlignment _vAlignment = TextVAlignment::TOP;
    Size _touchSize;
    bool _touchAreaEnabled = false;
    detail::WidgetText _shown;
};

}  // namespace ui
}  // namespace cocos2d

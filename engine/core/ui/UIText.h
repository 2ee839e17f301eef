// A text label widget; its size follows the text unless it is given a text area.
#pragma once

#include "ui/UIDrawing.h"
#include "ui/UIWidget.h"

namespace cocos2d {
namespace ui {

class Text : public Widget {
public:
    static Text* create();
    static Text* create(const std::string& textContent, const std::string& fontName, float fontSize);

    bool init() override;

    void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    // In characters.
    ssize_t getStringLength() const;
    void setFontSize(float size);
    float getFontSize() const { return _fontSize; }
    void setFontName(const std::string& name) { _fontName = name; }
    const std::string& getFontName() const { return _fontName; }
    void setTextColor(const Color4B& color) { _textColor = color; }
    const Color4B& getTextColor() const { return _textColor; }
    // A fixed area: the size no longer follows the text.
    void setTextAreaSize(const Size& size);
    void setTextHorizontalAlignment(TextHAlignment alignment) { _hAlignment = alignment; }
    void setTextVerticalAlignment(TextVAlignment alignment) { _vAlignment = alignment; }

    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

protected:
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;
    Size getAutoRenderSize() const override;

    std::string _text;
    float _fontSize = 10.0f;
    std::string _fontName;
    Color4B _textColor{255, 255, 255, 255};
    Size _textAreaSize;
    TextHAlignment _hAlignment = TextHAlignment::LEFT;
    TextVAlignment _vAlignment = TextVAlignment::TOP;
    detail::WidgetText _shown;
};

}  // namespace ui
}  // namespace cocos2d

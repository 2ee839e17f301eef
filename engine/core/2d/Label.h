// Label: text in a TrueType font (measured with the font's own glyph advances and line height) or in a
// system font (estimated); the label's size follows its text. The text is drawn from a picture made once
// per change of text, font or layout, tinted by the text colour and the node's colour and opacity.
#pragma once

#include "2d/Node.h"
#include "base/Types.h"
#include "renderer/TrianglesCommand.h"

#include <string>
#include <unordered_map>

namespace cocos2d {

class FontAtlas;
class Texture2D;

class Label : public Node {
public:
    static Label* create();
    // Null when the font file cannot be loaded.
    static Label* createWithTTF(const std::string& text, const std::string& fontFilePath, float fontSize,
                                const Size& dimensions = Size::ZERO,
                                TextHAlignment hAlignment = TextHAlignment::LEFT,
                                TextVAlignment vAlignment = TextVAlignment::TOP);
    static Label* createWithTTF(const TTFConfig& ttfConfig, const std::string& text,
                                TextHAlignment hAlignment = TextHAlignment::LEFT, int maxLineWidth = 0);
    static Label* createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                       const Size& dimensions = Size::ZERO,
                                       TextHAlignment hAlignment = TextHAlignment::LEFT,
                                       TextVAlignment vAlignment = TextVAlignment::TOP);

    Label();
    ~Label() override;

    // False (the label unchanged) when the font cannot be loaded.
    bool setTTFConfig(const TTFConfig& ttfConfig);
    const TTFConfig& getTTFConfig() const { return _ttfConfig; }
    // Switches the label to the system font of that name.
    void setSystemFontName(const std::string& font);
    const std::string& getSystemFontName() const { return _systemFont; }
    void setSystemFontSize(float fontSize);
    float getSystemFontSize() const { return _systemFontSize; }

    void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    int getStringNumLines() const { return _lines; }
    void setAlignment(TextHAlignment hAlignment) { setHorizontalAlignment(hAlignment); }
    void setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment);
    void setHorizontalAlignment(TextHAlignment hAlignment);
    TextHAlignment getHorizontalAlignment() const { return _hAlignment; }
    void setVerticalAlignment(TextVAlignment vAlignment);
    TextVAlignment getVerticalAlignment() const { return _vAlignment; }
    // A fixed size of the text area: a width wraps the text, a height fixes the label's height (0: follow
    // the text).
    void setDimensions(float width, float height);
    const Size& getDimensions() const { return _dimensions; }
    // Wraps lines at this width (0: no wrapping unless the dimensions give a width).
    void setMaxLineWidth(float maxLineWidth);
    float getMaxLineWidth() const { return _maxLineWidth; }
    void setTextColor(const Color4B& color) { _textColor = color; }
    const Color4B& getTextColor() const { return _textColor; }
    // The height of one line in the current font.
    float getLineHeight() const;

    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;
    // For nodes that show text through a label kept out of the tree: queues the text's picture over the
    // label's content size at `transform`, in `color` (not premultiplied), blended by `blend`, with `owner`
    // kept alive until it is drawn.
    void queueText(Renderer* renderer, const Mat4& transform, const Color4B& color, const BlendFunc& blend,
                   bool flippedX, bool flippedY, float globalZOrder, Ref* owner);

private:
    void updateContent();
    float advanceOf(char32_t c) const;
    // Makes the picture again when the text changed or the device lost it; null when nothing is drawn.
    Texture2D* textTexture();
    void rebuildTextTexture();

    std::string _text;
    TTFConfig _ttfConfig;
    FontAtlas* _atlas = nullptr;  // retained while the label uses a TrueType font
    std::string _systemFont = "Arial";
    float _systemFontSize = 12.0f;
    TextHAlignment _hAlignment = TextHAlignment::LEFT;
    TextVAlignment _vAlignment = TextVAlignment::TOP;
    Size _dimensions;
    float _maxLineWidth = 0.0f;
    Color4B _textColor = Color4B::WHITE;
    int _lines = 0;
    // Advances of the current TrueType font by code point: rendering a glyph only to learn its advance is
    // done once per label and letter.
    mutable std::unordered_map<char32_t, float> _advances;
    Texture2D* _textTexture = nullptr;  // retained
    bool _textDirty = true;
    unsigned long _textDeviceId = 0;  // the device with a context the picture was last checked on
    TrianglesCommand _command;
};

}  // namespace cocos2d

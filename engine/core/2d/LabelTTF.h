// LabelTTF: the older system-font label, configured by a font definition (font, size, alignment,
// dimensions, colours, shadow, stroke). It is measured and drawn like a Label of the same font (a font file
// that can be loaded gives real glyph metrics, any other font name an estimate), in its fill colour; the
// shadow and stroke are kept but not drawn.
#pragma once

#include "2d/BlendProtocol.h"
#include "2d/Node.h"
#include "base/Types.h"

#include <string>

namespace cocos2d {

class Label;

class LabelTTF : public Node, public BlendHolder {
public:
    static LabelTTF* create();
    // Centred horizontally unless told otherwise.
    static LabelTTF* create(const std::string& string, const std::string& fontName, float fontSize,
                            const Size& dimensions = Size::ZERO,
                            TextHAlignment hAlignment = TextHAlignment::CENTER,
                            TextVAlignment vAlignment = TextVAlignment::TOP);
    static LabelTTF* createWithFontDefinition(const std::string& string, FontDefinition& textDefinition);

    LabelTTF();
    ~LabelTTF() override;

    bool init() override;
    // Aligned left unless told otherwise.
    bool initWithString(const std::string& string, const std::string& fontName, float fontSize,
                        const Size& dimensions = Size::ZERO, TextHAlignment hAlignment = TextHAlignment::LEFT,
                        TextVAlignment vAlignment = TextVAlignment::TOP);
    bool initWithStringAndTextDefinition(const std::string& string, FontDefinition& textDefinition);

    void setTextDefinition(const FontDefinition& theDefinition);
    const FontDefinition& getTextDefinition() const { return _definition; }

    void enableShadow(const Size& shadowOffset, float shadowOpacity, float shadowBlur,
                      bool mustUpdateTexture = true);
    void disableShadow(bool mustUpdateTexture = true);
    void enableStroke(const Color3B& strokeColor, float strokeSize, bool mustUpdateTexture = true);
    void disableStroke(bool mustUpdateTexture = true);
    void setFontFillColor(const Color3B& tintColor, bool mustUpdateTexture = true);

    void setString(const std::string& label);
    const std::string& getString() const { return _text; }
    TextHAlignment getHorizontalAlignment() const { return _definition._alignment; }
    void setHorizontalAlignment(TextHAlignment alignment);
    TextVAlignment getVerticalAlignment() const { return _definition._vertAlignment; }
    void setVerticalAlignment(TextVAlignment verticalAlignment);
    const Size& getDimensions() const { return _definition._dimensions; }
    void setDimensions(const Size& dim);
    float getFontSize() const { return static_cast<float>(_definition._fontSize); }
    void setFontSize(float fontSize);
    const std::string& getFontName() const { return _definition._fontName; }
    void setFontName(const std::string& fontName);
    void setFlippedX(bool flippedX) { _flippedX = flippedX; }
    bool isFlippedX() const { return _flippedX; }
    void setFlippedY(bool flippedY) { _flippedY = flippedY; }
    bool isFlippedY() const { return _flippedY; }

    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

private:
    void updateContent();

    std::string _text;
    FontDefinition _definition;
    Label* _measure = nullptr;  // retained; measures and draws the text, never in the tree
    bool _flippedX = false;
    bool _flippedY = false;
};

}  // namespace cocos2d

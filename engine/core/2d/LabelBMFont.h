// LabelBMFont: the older bitmap-font label; one sprite per letter cut from the font's page image, laid out
// in lines (wrapped at a width when one is set). The letters draw as sprites in the label's colour, opacity
// and blend function.
#pragma once

#include "2d/BMFontConfiguration.h"
#include "2d/BlendProtocol.h"
#include "2d/Node.h"
#include "base/Types.h"
#include "base/Vector.h"

#include <string>

namespace cocos2d {

class Sprite;

class LabelBMFont : public Node, public BlendHolder {
public:
    // An empty label without a font.
    static LabelBMFont* create();
    // Null when the font description cannot be read.
    static LabelBMFont* create(const std::string& str, const std::string& fntFile, float width = 0,
                               TextHAlignment alignment = TextHAlignment::LEFT,
                               const Vec2& imageOffset = Vec2::ZERO);

    LabelBMFont();
    ~LabelBMFont() override;

    bool initWithString(const std::string& str, const std::string& fntFile, float width = 0,
                        TextHAlignment alignment = TextHAlignment::LEFT,
                        const Vec2& imageOffset = Vec2::ZERO);

    void setString(const std::string& newString);
    const std::string& getString() const { return _text; }
    // Keeps the current font when the new one cannot be read.
    void setFntFile(const std::string& fntFile, const Vec2& imageOffset = Vec2::ZERO);
    const std::string& getFntFile() const { return _fntFile; }
    void setAlignment(TextHAlignment alignment);
    TextHAlignment getAlignment() const { return _alignment; }
    // Lines wrap at this width (0: only at line breaks).
    void setWidth(float width);
    // Whether a line may break inside a word rather than only at spaces.
    void setLineBreakWithoutSpace(bool breakWithoutSpace);
    // Also the letters' blend function.
    void setBlendFunc(const BlendFunc& blendFunc) override;

    // The sprite of the letter at a code-point index of the string; null past the end and for letters the
    // font has no glyph for (line breaks and blanks included).
    Sprite* getLetter(int letterIndex) const;

private:
    void updateLetters();

    std::string _text;
    std::string _fntFile;
    BMFontConfiguration _config;
    bool _hasFont = false;
    Vec2 _imageOffset;
    float _width = 0;
    TextHAlignment _alignment = TextHAlignment::LEFT;
    bool _lineBreakWithoutSpaces = false;
    std::vector<Sprite*> _letters;  // per code point, null where none; each retained
};

}  // namespace cocos2d

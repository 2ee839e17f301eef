// FontAtlas: the glyph store of one font configuration; here it only keeps the font the labels draw from.
#pragma once

#include "base/Ref.h"

namespace cocos2d {

class Font;

class FontAtlas : public Ref {
public:
    // Retains the font for the atlas's lifetime.
    explicit FontAtlas(Font& theFont);
    ~FontAtlas() override;

    Font* getFont() const { return _font; }

private:
    Font* _font;
};

}  // namespace cocos2d

// FontAtlas: holds its font.
#include "2d/FontAtlas.h"

#include "2d/Font.h"

namespace cocos2d {

FontAtlas::FontAtlas(Font& theFont) : _font(&theFont) {
    _font->retain();
}

FontAtlas::~FontAtlas() {
    _font->release();
}

}  // namespace cocos2d

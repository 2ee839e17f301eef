// Font: the base of every font the label atlases draw from.
#pragma once

#include "base/Ref.h"

namespace cocos2d {

class Font : public Ref {
public:
    ~Font() override = default;

    // Line height in pixels; 0 for a font that cannot tell.
    virtual int getFontMaxHeight() const { return 0; }

protected:
    Font() = default;
};

}  // namespace cocos2d

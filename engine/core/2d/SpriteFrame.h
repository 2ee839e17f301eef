// SpriteFrame: a texture and the rectangle of it a sprite shows.
#pragma once

#include "base/Ref.h"
#include "math/Geometry.h"

#include <string>

namespace cocos2d {

class Texture2D;

class SpriteFrame : public Ref {
public:
    // Null when the image file is missing.
    static SpriteFrame* create(const std::string& filename, const Rect& rect);
    // A null texture makes a frame without one.
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);

    SpriteFrame() = default;
    ~SpriteFrame() override;

    Texture2D* getTexture() const { return _texture; }
    const Rect& getRect() const { return _rect; }

private:
    Texture2D* _texture = nullptr;  // retained
    Rect _rect;
};

}  // namespace cocos2d

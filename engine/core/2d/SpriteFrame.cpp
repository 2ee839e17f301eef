// Sprite frames.
#include "2d/SpriteFrame.h"

#include "base/Autoreleased.h"
#include "base/Director.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"

namespace cocos2d {

// Null when the texture cache's addImage gives no texture.
SpriteFrame* SpriteFrame::create(const std::string& filename, const Rect& rect) {
    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(filename);
    return texture ? createWithTexture(texture, rect) : nullptr;
}

// The texture is retained here and released in the destructor. The frame is autoreleased, so a
// holder must retain it.
SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect) {
    auto* frame = new SpriteFrame();
    if (texture) texture->retain();
    frame->_texture = texture;
    frame->_rect = rect;
    return autoreleased(frame);
}

SpriteFrame::~SpriteFrame() {
    if (_texture) _texture->release();
}

}  // namespace cocos2d

// Stretchable images.
#include "ui/UIScale9Sprite.h"

#include "ui/UIContentSize.h"

#include <new>

namespace cocos2d {
namespace ui {

Scale9Sprite* Scale9Sprite::create() {
    auto* sprite = new (std::nothrow) Scale9Sprite();
    if (sprite && sprite->init()) {
        sprite->setAnchorPoint(Vec2(0.5f, 0.5f));
        sprite->autorelease();
        return sprite;
    }
    delete sprite;
    return nullptr;
}

Scale9Sprite* Scale9Sprite::create(const std::string& file) {
    Scale9Sprite* sprite = create();
    if (!sprite) return nullptr;
    sprite->_fileName = file;
    sprite->_originalSize = detail::imageSize(file);
    sprite->setContentSize(sprite->_originalSize);
    return sprite;
}

Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& rect, const Rect& capInsets) {
    Scale9Sprite* sprite = create(file);
    if (!sprite) return nullptr;
    if (rect.size.width > 0 && rect.size.height > 0) {
        sprite->_originalSize = rect.size;
        sprite->setContentSize(rect.size);
    }
    sprite->_capInsets = capInsets;
    return sprite;
}

}  // namespace ui
}  // namespace cocos2d

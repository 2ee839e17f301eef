// Stretchable images.
#include "ui/UIScale9Sprite.h"

#include "base/Autoreleased.h"
#include "ui/UIContentSize.h"

namespace cocos2d {
namespace ui {

Scale9Sprite* Scale9Sprite::create() {
    Scale9Sprite* sprite = autoreleasedIfInit(new Scale9Sprite(), &Scale9Sprite::init);
    // The centre anchor is set only when init succeeded, since a failed create returns null.
    if (sprite) sprite->setAnchorPoint(Vec2(0.5f, 0.5f));
    return sprite;
}

Scale9Sprite* Scale9Sprite::create(const std::string& file) {
    Scale9Sprite* sprite = create();
    if (!sprite) return nullptr;
    sprite->_fileName = file;
    // The image's size is both the original size and the content size.
    sprite->_originalSize = detail::imageSize(file);
    sprite->setContentSize(sprite->_originalSize);
    return sprite;
}

Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& rect, const Rect& capInsets) {
    Scale9Sprite* sprite = create(file);
    if (!sprite) return nullptr;
    // Only a rect with positive width and height replaces the image's size; the cap insets are
    // stored as given either way.
    if (rect.size.width > 0 && rect.size.height > 0) {
        sprite->_originalSize = rect.size;
        sprite->setContentSize(rect.size);
    }
    sprite->_capInsets = capInsets;
    return sprite;
}

}  // namespace ui
}  // namespace cocos2d

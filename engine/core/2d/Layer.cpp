// Layers.
#include "2d/Layer.h"

#include "base/Autoreleased.h"
#include "base/Director.h"

namespace cocos2d {

Layer* Layer::create() {
    return autoreleasedIfInit(new Layer(), &Layer::init);
}

// Because the anchor is ignored for positioning, the position still places the bottom-left corner
// even with a centred anchor.
Layer::Layer() {
    _ignoreAnchorPointForPosition = true;
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

bool Layer::init() {
    // Sizes the layer to the visible area at init time.
    setContentSize(Director::getInstance()->getVisibleSize());
    return true;
}

}  // namespace cocos2d

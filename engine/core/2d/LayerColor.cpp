// LayerColor creation.
#include "2d/LayerColor.h"

namespace cocos2d {

LayerColor* LayerColor::create() {
    auto* layer = new LayerColor();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    LayerColor* layer = create();
    if (!layer) return nullptr;
    layer->setFillColor(color);
    layer->setContentSize(Size(width, height));
    return layer;
}

}  // namespace cocos2d

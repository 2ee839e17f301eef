// LayerGradient creation.
#include "2d/LayerGradient.h"

#include <new>

namespace cocos2d {

LayerGradient* LayerGradient::create() {
    auto* layer = new (std::nothrow) LayerGradient();
    if (layer && layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

LayerGradient* LayerGradient::create(const Color4B& start, const Color4B& end) {
    LayerGradient* layer = create();
    if (!layer) return nullptr;
    layer->_startColor = start;
    layer->_endColor = end;
    return layer;
}

}  // namespace cocos2d

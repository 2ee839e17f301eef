// LayerGradient: creation and the shaded rectangle.
#include "2d/LayerGradient.h"

#include "base/Autoreleased.h"
#include "renderer/QuadColors.h"

namespace cocos2d {

LayerGradient* LayerGradient::create() {
    LayerGradient* layer = autoreleasedIfInit(new LayerGradient(), &LayerGradient::init);
    // The node's colour and opacity tint the gradient: neutral until a script changes them.
    if (layer) layer->setFillColor(Color4B(255, 255, 255, 255));
    return layer;
}

LayerGradient* LayerGradient::create(const Color4B& start, const Color4B& end) {
    LayerGradient* layer = create();
    if (!layer) return nullptr;
    layer->_startColor = start;
    layer->_endColor = end;
    return layer;
}

void LayerGradient::draw(Renderer* renderer, const Mat4& transform, uint32_t /*flags*/) {
    queueRectangle(renderer, transform, tintedColor(_endColor, _displayedColor, _displayedOpacity),
                   tintedColor(_startColor, _displayedColor, _displayedOpacity));
}

}  // namespace cocos2d

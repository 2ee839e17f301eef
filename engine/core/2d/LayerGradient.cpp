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

namespace {

Color4B tinted(const Color4B& c, const Color3B& tint, GLubyte opacity) {
    return Color4B(scaleColor(c.r, tint.r), scaleColor(c.g, tint.g), scaleColor(c.b, tint.b),
                   scaleColor(c.a, opacity));
}

}  // namespace

void LayerGradient::draw(Renderer* renderer, const Mat4& transform, uint32_t /*flags*/) {
    queueRectangle(renderer, transform, tinted(_endColor, _displayedColor, _displayedOpacity),
                   tinted(_startColor, _displayedColor, _displayedOpacity));
}

}  // namespace cocos2d

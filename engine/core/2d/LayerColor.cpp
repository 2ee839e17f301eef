// LayerColor: creation and the filled rectangle.
#include "2d/LayerColor.h"

#include "base/Autoreleased.h"
#include "renderer/Renderer.h"

namespace cocos2d {

LayerColor* LayerColor::create() {
    return autoreleasedIfInit(new LayerColor(), &LayerColor::init);
}

// The given size replaces the visible size that init() set.
LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    LayerColor* layer = create();
    if (!layer) return nullptr;
    layer->setFillColor(color);
    layer->setContentSize(Size(width, height));
    return layer;
}

// Starts fully transparent, so nothing shows until a colour or opacity is set.
bool LayerColor::init() {
    if (!Layer::init()) return false;
    setFillColor(Color4B(0, 0, 0, 0));
    return true;
}

// The colour is split into the node colour and the node opacity, which draw() reads back as the
// displayed values.
void LayerColor::setFillColor(const Color4B& color) {
    setColor(Color3B(color));
    setOpacity(color.a);
}

// Passing the same colour for bottom and top gives a flat fill.
void LayerColor::draw(Renderer* renderer, const Mat4& transform, uint32_t /*flags*/) {
    const Color4B color(_displayedColor, _displayedOpacity);
    queueRectangle(renderer, transform, color, color);
}

void LayerColor::queueRectangle(Renderer* renderer, const Mat4& transform, const Color4B& bottom,
                                const Color4B& top) {
    // Nothing is queued without a renderer or when either side is zero, negative or NaN.
    if (!renderer || !(_contentSize.width > 0.0f) || !(_contentSize.height > 0.0f)) return;
    // The quad spans (0, 0) to the content size in node space; the transform places it on screen.
    V3F_C4B_T2F_Quad q;
    q.bl.vertices = Vec3(0.0f, 0.0f, 0.0f);
    q.br.vertices = Vec3(_contentSize.width, 0.0f, 0.0f);
    q.tl.vertices = Vec3(0.0f, _contentSize.height, 0.0f);
    q.tr.vertices = Vec3(_contentSize.width, _contentSize.height, 0.0f);
    q.bl.colors = q.br.colors = bottom;
    q.tl.colors = q.tr.colors = top;
    // The one member command is re-initialised on every call, with no texture.
    _command.init(getGlobalZOrder(), nullptr, _blendFunc, transform);
    _command.setQuad(q);
    _command.setOwner(this);
    renderer->addCommand(&_command);
}

}  // namespace cocos2d

// A layer filled with one colour: its node colour and opacity, over its content size, with its blend
// function.
#pragma once

#include "2d/BlendProtocol.h"
#include "2d/Layer.h"
#include "renderer/TrianglesCommand.h"

namespace cocos2d {

class LayerColor : public Layer, public BlendHolder {
public:
    // Transparent black over the visible size.
    static LayerColor* create();
    // The given colour and size (in points).
    static LayerColor* create(const Color4B& color, float width, float height);

    LayerColor() : BlendHolder(BlendFunc::ALPHA_NON_PREMULTIPLIED) {}
    bool init() override;

    // The fill is the node's colour and opacity, so setColor, setOpacity and fading actions change it.
    void setFillColor(const Color4B& color);

    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

protected:
    // Queues the rectangle with its bottom corners in one colour and its top corners in another.
    void queueRectangle(Renderer* renderer, const Mat4& transform, const Color4B& bottom, const Color4B& top);

private:
    TrianglesCommand _command;
};

}  // namespace cocos2d

// A layer filled with one colour; its colour, size and blend function are kept as state.
#pragma once

#include "2d/BlendProtocol.h"
#include "2d/Layer.h"

namespace cocos2d {

class LayerColor : public Layer, public BlendHolder {
public:
    static LayerColor* create();
    // The given colour and size (in points).
    static LayerColor* create(const Color4B& color, float width, float height);

    LayerColor() : BlendHolder(BlendFunc::ALPHA_NON_PREMULTIPLIED) {}

    const Color4B& getFillColor() const { return _fillColor; }
    void setFillColor(const Color4B& color) { _fillColor = color; }

private:
    Color4B _fillColor;
};

}  // namespace cocos2d

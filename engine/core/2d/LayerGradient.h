// A colour layer whose fill runs from a start to an end colour; the colours are kept as state.
#pragma once

#include "2d/LayerColor.h"

namespace cocos2d {

class LayerGradient : public LayerColor {
public:
    static LayerGradient* create();
    static LayerGradient* create(const Color4B& start, const Color4B& end);

    // From the start colour at the top to the end colour at the bottom, tinted by the node's colour and
    // opacity.
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

private:
    Color4B _startColor;
    Color4B _endColor;
};

}  // namespace cocos2d

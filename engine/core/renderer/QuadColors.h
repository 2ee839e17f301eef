// Colour and texture-coordinate helpers shared by the nodes that draw one quad of a picture.
#pragma once

#include "base/Types.h"

#include <utility>

namespace cocos2d {

// a × b with both on the 0-255 scale.
inline GLubyte scaleColor(GLubyte a, GLubyte b) {
    return static_cast<GLubyte>(a * b / 255);
}

// The colour as a node shows it: red, green and blue scaled by the node's colour, alpha by its opacity.
inline Color4B tintedColor(const Color4B& c, const Color3B& tint, GLubyte opacity) {
    return Color4B(scaleColor(c.r, tint.r), scaleColor(c.g, tint.g), scaleColor(c.b, tint.b),
                   scaleColor(c.a, opacity));
}

// The colour with its red, green and blue scaled by its alpha, as pictures with premultiplied alpha need.
inline Color4B premultipliedColor(const Color4B& c) {
    return Color4B(scaleColor(c.r, c.a), scaleColor(c.g, c.a), scaleColor(c.b, c.a), c.a);
}

// Mirrors the quad's picture left to right and/or top to bottom.
inline void flipTexCoords(V3F_C4B_T2F_Quad& q, bool flipX, bool flipY) {
    if (flipX) {
        std::swap(q.tl.texCoords, q.tr.texCoords);
        std::swap(q.bl.texCoords, q.br.texCoords);
    }
    if (flipY) {
        std::swap(q.tl.texCoords, q.bl.texCoords);
        std::swap(q.tr.texCoords, q.br.texCoords);
    }
}

}  // namespace cocos2d

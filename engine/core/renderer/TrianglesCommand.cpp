// The triangles command: a snapshot of what to draw, drawn through the Renderer's device.
#include "renderer/TrianglesCommand.h"

#include "base/Director.h"
#include "renderer/RenderDevice.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"

#include <algorithm>

namespace cocos2d {

// Gives up the one reference the command holds on its texture.
TrianglesCommand::~TrianglesCommand() {
    setTexture(nullptr);
}

// Retains the new texture before releasing the old one; passing null only drops the current
// reference.
void TrianglesCommand::setTexture(Texture2D* texture) {
    if (texture == _texture) return;
    if (texture) texture->retain();
    if (_texture) _texture->release();
    _texture = texture;
}

void TrianglesCommand::init(float globalZOrder, Texture2D* texture, const BlendFunc& blend,
                            const Mat4& modelView) {
    _globalOrder = globalZOrder;
    setTexture(texture);
    _blend = blend;
    _modelView = modelView;
}

void TrianglesCommand::setQuads(const V3F_C4B_T2F_Quad* quads, std::size_t count) {
    _vertices.clear();
    _indices.clear();
    if (!quads) return;
    // Capped at 16383 quads so every index fits an unsigned short: 16383 × 4 = 65532 vertices,
    // highest index 65531.
    count = std::min<std::size_t>(count, 0x10000 / 4 - 1);
    _vertices.reserve(count * 4);
    _indices.reserve(count * 6);
    for (std::size_t i = 0; i < count; ++i) {
        const V3F_C4B_T2F_Quad& q = quads[i];
        const auto first = static_cast<unsigned short>(_vertices.size());
        _vertices.insert(_vertices.end(), {q.tl, q.bl, q.tr, q.br});
        // Vertices go tl=0, bl=1, tr=2, br=3, so the quad is triangles (tl, bl, tr) and (br, tr,
        // bl), sharing the bl–tr diagonal.
        for (unsigned short k : {0, 1, 2, 3, 2, 1})
            _indices.push_back(static_cast<unsigned short>(first + k));
    }
}

void TrianglesCommand::execute() {
    Director* director = Director::getInstance();
    RenderDevice* device = director->getRenderer()->getDevice();
    GLuint name = 0;
    if (_texture) name = _texture->getNameForDrawing();
    // A textured command whose texture cannot be had on a live context is skipped; without a
    // context it is still drawn with name 0, so the device records it.
    if (!(_texture && name == 0 && device->hasContext())) {
        const Mat4 mvp = director->getMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION) * _modelView;
        device->drawTriangles(_vertices.data(), _vertices.size(), _indices.data(), _indices.size(), name,
                              _blend, mvp);
    }
    // Drops the texture once drawn, so the command does not keep it alive past the frame.
    setTexture(nullptr);
}

}  // namespace cocos2d

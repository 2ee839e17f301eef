// A render command that draws textured, coloured triangles (a sprite's quad, a layer's rectangle, a label's
// text) with the model-view of the node that queued it.
#pragma once

#include "base/Types.h"
#include "math/Mat4.h"
#include "renderer/RenderCommand.h"

#include <cstddef>
#include <vector>

namespace cocos2d {

class Texture2D;

class TrianglesCommand : public RenderCommand {
public:
    TrianglesCommand() : RenderCommand(Type::TRIANGLES_COMMAND) {}
    ~TrianglesCommand() override;
    TrianglesCommand(const TrianglesCommand&) = delete;
    TrianglesCommand& operator=(const TrianglesCommand&) = delete;

    // A null texture draws the vertex colours alone. The texture is retained until the command ran, so a
    // picture replaced between the visit and the render still draws as it was visited.
    void init(float globalZOrder, Texture2D* texture, const BlendFunc& blend, const Mat4& modelView);
    // One quad as two triangles (top-left, bottom-left, top-right; bottom-right, top-right, bottom-left).
    void setQuad(const V3F_C4B_T2F_Quad& quad) { setQuads(&quad, 1); }
    // Several quads, each as setQuad makes it (at most 16383: indices are 16 bits).
    void setQuads(const V3F_C4B_T2F_Quad* quads, std::size_t count);

    Texture2D* getTexture() const { return _texture; }

    // Draws on the Renderer's device with the projection × the model-view. With a GL context, a texture
    // that has no GL texture there draws nothing rather than a white shape.
    void execute() override;

private:
    void setTexture(Texture2D* texture);

    Texture2D* _texture = nullptr;  // retained while queued
    BlendFunc _blend;
    Mat4 _modelView;
    std::vector<V3F_C4B_T2F> _vertices;
    std::vector<unsigned short> _indices;
};

}  // namespace cocos2d

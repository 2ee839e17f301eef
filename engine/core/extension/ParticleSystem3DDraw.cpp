// Drawing a 3D particle system: its live particles as points or as billboards facing the viewer, placed in
// eye space by the node's transform and drawn through the renderer's device.
#include "extension/ParticleSystem3D.h"

#include "base/Director.h"
#include "renderer/RenderDevice.h"
#include "renderer/Renderer.h"

#include <algorithm>
#include <cmath>

namespace cocos2d {
namespace extension {

namespace {

// The length a unit of the node's axis (column 0 or 1 of its transform) has in eye space.
float axisScale(const Mat4& transform, int column) {
    // Mat4 stores its values column by column, so column 0 (the X axis) starts at m[0] and column
    // 1 (the Y axis) at m[4]; a uniform scale of 2 gives a length of 2.
    const float* c = &transform.m[column * 4];
    const float length = std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]);
    return std::isfinite(length) ? length : 0.0f;
}

GLubyte channel(float value) {
    // Clamps to 0 through 1 and then rounds: 0.5 gives 127.5, which rounds to 128.
    return static_cast<GLubyte>(std::lround(std::max(0.0f, std::min(1.0f, value)) * 255.0f));
}

Color4F colorOf(const Particle3D& p, float opacity) {
    // The node's opacity scales only the alpha, not the colour.
    return Color4F(p.color.x, p.color.y, p.color.z, p.color.w * opacity);
}

// Indexed triangles use 16-bit indices: four corners per billboard.
constexpr std::size_t kBillboardsPerDraw = 0x10000 / 4 - 1;

}  // namespace

void ParticleSystem3D::draw(Renderer* renderer, const Mat4& transform, uint32_t /*flags*/) {
    // An empty pool has no active particle, so nothing is queued.
    if (!renderer || _particlePool.empty()) return;
    _command.init(getGlobalZOrder());
    // The transform is captured by value because the command runs after draw has returned, when
    // the renderer works through its queue.
    _command.func = [this, transform] { drawParticles(transform); };
    _command.setOwner(this);
    renderer->addCommand(&_command);
}

void ParticleSystem3D::drawParticles(const Mat4& transform) {
    if (_particlePool.empty()) return;
    const float opacity = getDisplayedOpacity() / 255.0f;
    // The X and Y axis lengths are measured separately: billboards use each one for their own
    // side, and points take a single size from their mean.
    const float scaleX = axisScale(transform, 0), scaleY = axisScale(transform, 1);
    if (_renderMode == RenderMode::BILLBOARDS)
        drawBillboards(transform, scaleX, scaleY, opacity);
    else
        drawPoints(transform, (scaleX + scaleY) / 2.0f, opacity);
}

void ParticleSystem3D::drawPoints(const Mat4& transform, float scale, float opacity) {
    Director* director = Director::getInstance();
    RenderDevice* device = director->getRenderer()->getDevice();
    const Mat4& projection = director->getMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION);
    // One draw per run of particles of one colour and size.
    std::vector<Vec2> points;
    Color4F color;
    float size = 0.0f;
    auto flush = [&] {
        if (!points.empty())
            device->drawVertices(PrimitiveMode::POINTS, points.data(), points.size(), color, size,
                                 projection);
        points.clear();
    };
    for (const Particle3D* p : _particlePool.getActiveDataList()) {
        const Color4F c = colorOf(*p, opacity);
        const float s = p->width * scale;
        // A new draw starts only when colour or size changes, so particles that all share one
        // colour and size are drawn in a single call.
        if (!points.empty() && (c != color || s != size)) flush();
        color = c;
        size = s;
        Vec3 eye;
        transform.transformPoint(p->position, &eye);
        // Only the eye-space x and y go to the device; depth is not passed for points.
        points.emplace_back(eye.x, eye.y);
    }
    flush();
}

void ParticleSystem3D::drawBillboards(const Mat4& transform, float scaleX, float scaleY, float opacity) {
    Director* director = Director::getInstance();
    RenderDevice* device = director->getRenderer()->getDevice();
    const Mat4& projection = director->getMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION);
    std::vector<V3F_C4B_T2F> vertices;
    std::vector<unsigned short> indices;
    auto flush = [&] {
        if (!indices.empty())
            device->drawTriangles(vertices.data(), vertices.size(), indices.data(), indices.size(), 0,
                                  BlendFunc::ALPHA_NON_PREMULTIPLIED, projection);
        vertices.clear();
        indices.clear();
    };
    for (const Particle3D* p : _particlePool.getActiveDataList()) {
        // A batch holds at most 16383 billboards, so its 65532 vertices keep every index at or
        // below 65531, within 16 bits.
        if (vertices.size() / 4 >= kBillboardsPerDraw) flush();
        Vec3 eye;
        transform.transformPoint(p->position, &eye);
        // Half the width and half the height, each scaled by its own axis, so a non-uniform node
        // scale stretches the square.
        const float hw = p->width * scaleX / 2.0f, hh = p->height * scaleY / 2.0f;
        const Color4F c = colorOf(*p, opacity);
        const Color4B color(channel(c.r), channel(c.g), channel(c.b), channel(c.a));
        // Indices are relative to the current batch, whose vertices start again at 0 after each
        // flush.
        const auto first = static_cast<unsigned short>(vertices.size());
        // Bottom-left, bottom-right, top-left, top-right, in the plane facing the viewer.
        vertices.push_back({Vec3(eye.x - hw, eye.y - hh, eye.z), color, Tex2F(p->lb_uv.x, p->lb_uv.y)});
        vertices.push_back({Vec3(eye.x + hw, eye.y - hh, eye.z), color, Tex2F(p->rt_uv.x, p->lb_uv.y)});
        vertices.push_back({Vec3(eye.x - hw, eye.y + hh, eye.z), color, Tex2F(p->lb_uv.x, p->rt_uv.y)});
        vertices.push_back({Vec3(eye.x + hw, eye.y + hh, eye.z), color, Tex2F(p->rt_uv.x, p->rt_uv.y)});
        // Two triangles, corners 0-1-2 and 2-1-3, share the diagonal from bottom-right to top-left
        // to make the quad.
        for (unsigned short k : {0, 1, 2, 2, 1, 3})
            indices.push_back(static_cast<unsigned short>(first + k));
    }
    // Draws whatever remains after the last full batch.
    flush();
}

}  // namespace extension
}  // namespace cocos2d

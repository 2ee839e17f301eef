// DrawNode: keeping shapes and drawing them through the Renderer's device.
#include "2d/DrawNode.h"

#include "base/Autoreleased.h"
#include "base/Director.h"
#include "math/PointArray.h"
#include "renderer/DrawPrimitives.h"
#include "renderer/RenderDevice.h"
#include "renderer/Renderer.h"

namespace cocos2d {

DrawNode* DrawNode::create() {
    return autoreleasedIfInit(new DrawNode(), &DrawNode::init);
}

// The points are copied into the shape, so the caller's array need not outlive the call; each call
// appends, and shapes draw in the order they were added.
void DrawNode::addShape(Shape::Kind kind, const Vec2* points, std::size_t count, const Color4F& color) {
    Shape shape;
    shape.kind = kind;
    shape.points.assign(points, points + count);
    shape.color = color;
    _shapes.push_back(std::move(shape));
}

void DrawNode::drawPolygon(const Vec2* verts, int count, const Color4F& fillColor, float borderWidth,
                           const Color4F& borderColor) {
    // A null array or a count of zero or less adds nothing; the count is only converted to size_t
    // after this check.
    if (!verts || count <= 0) return;
    addShape(Shape::Kind::POLYGON, verts, static_cast<std::size_t>(count), fillColor);
    // addShape has just pushed, so back() is the new shape.
    _shapes.back().borderWidth = borderWidth;
    _shapes.back().borderColor = borderColor;
    // Polygons are always closed, so their border is drawn as a loop.
    _shapes.back().closed = true;
}

void DrawNode::drawSolidPoly(const Vec2* poli, unsigned int numberOfPoints, const Color4F& color) {
    if (!poli || numberOfPoints == 0) return;
    addShape(Shape::Kind::SOLID_POLY, poli, numberOfPoints, color);
}

void DrawNode::drawPoly(const Vec2* poli, unsigned int numberOfPoints, bool closePolygon,
                        const Color4F& color) {
    if (!poli || numberOfPoints == 0) return;
    addShape(Shape::Kind::POLY, poli, numberOfPoints, color);
    _shapes.back().closed = closePolygon;
}

void DrawNode::drawPoints(const Vec2* position, unsigned int numberOfPoints, const Color4F& color) {
    drawPoints(position, numberOfPoints, 1.0f, color);
}

void DrawNode::drawPoints(const Vec2* position, unsigned int numberOfPoints, float pointSize,
                          const Color4F& color) {
    if (!position || numberOfPoints == 0) return;
    addShape(Shape::Kind::POINTS, position, numberOfPoints, color);
    _shapes.back().pointSize = pointSize;
}

void DrawNode::drawCardinalSpline(PointArray* config, float tension, unsigned int segments,
                                  const Color4F& color) {
    // A null array adds nothing; an empty one still adds a shape with no points.
    if (!config) return;
    const std::vector<Vec2>& points = config->getControlPoints();
    addShape(Shape::Kind::CARDINAL_SPLINE, points.data(), points.size(), color);
    _shapes.back().tension = tension;
    _shapes.back().segments = segments;
}

void DrawNode::drawCatmullRom(PointArray* points, unsigned int segments, const Color4F& color) {
    if (!points) return;
    const std::vector<Vec2>& control = points->getControlPoints();
    addShape(Shape::Kind::CATMULL_ROM, control.data(), control.size(), color);
    // Fixed tension 0.5; otherwise the same as drawCardinalSpline.
    _shapes.back().tension = 0.5f;
    _shapes.back().segments = segments;
}

void DrawNode::draw(Renderer* renderer, const Mat4& transform, uint32_t /*flags*/) {
    // Nothing is queued without shapes or a renderer.
    if (_shapes.empty() || !renderer) return;
    // The command is re-initialised on each draw with the node's current global z order.
    _command.init(getGlobalZOrder());
    // The transform is captured by value, so the lambda draws with this call's transform when the
    // renderer runs it later.
    _command.func = [this, transform] { drawShapes(transform); };
    _command.setOwner(this);
    renderer->addCommand(&_command);
}

void DrawNode::drawShapes(const Mat4& transform) {
    Director* director = Director::getInstance();
    RenderDevice* device = director->getRenderer()->getDevice();
    // Projection times the node's transform gives one matrix for every vertex of every shape.
    const Mat4 mvp = director->getMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION) * transform;
    for (const Shape& s : _shapes) {
        const Vec2* p = s.points.data();
        const std::size_t n = s.points.size();
        switch (s.kind) {
            case Shape::Kind::POLYGON:
                // A triangle fan from the first vertex covers a convex polygon exactly.
                device->drawVertices(PrimitiveMode::TRIANGLE_FAN, p, n, s.color, 1.0f, mvp);
                // The border is drawn only for a positive width, as a line loop in borderColor.
                if (s.borderWidth > 0.0f)
                    device->drawVertices(PrimitiveMode::LINE_LOOP, p, n, s.borderColor, 1.0f, mvp);
                break;
            case Shape::Kind::SOLID_POLY:
                device->drawVertices(PrimitiveMode::TRIANGLE_FAN, p, n, s.color, 1.0f, mvp);
                break;
            case Shape::Kind::POLY:
                // closed chooses a loop back to the first point or an open strip.
                device->drawVertices(s.closed ? PrimitiveMode::LINE_LOOP : PrimitiveMode::LINE_STRIP, p, n,
                                     s.color, 1.0f, mvp);
                break;
            case Shape::Kind::POINTS:
                device->drawVertices(PrimitiveMode::POINTS, p, n, s.color, s.pointSize, mvp);
                break;
            case Shape::Kind::CARDINAL_SPLINE:
            case Shape::Kind::CATMULL_ROM: {
                // Splines are expanded into a polyline on every draw from the stored control
                // points, tension and segment count.
                std::vector<Vec2> line =
                    DrawPrimitives::cardinalSplinePoints(s.points, s.tension, s.segments);
                device->drawVertices(PrimitiveMode::LINE_STRIP, line.data(), line.size(), s.color, 1.0f, mvp);
                break;
            }
        }
    }
}

}  // namespace cocos2d

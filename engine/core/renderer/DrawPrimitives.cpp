// The drawing functions: each shape becomes one vertex list handed to the Renderer's device.
#include "renderer/DrawPrimitives.h"

#include "base/Director.h"
#include "math/Curves.h"
#include "math/PointArray.h"
#include "renderer/RenderDevice.h"
#include "renderer/Renderer.h"

#include <algorithm>
#include <cmath>

namespace cocos2d {
namespace DrawPrimitives {

namespace {

// Every shape ends up here. A null or empty list draws nothing. Without its own colour, a shape
// uses the Renderer's current draw colour. Point size always comes from that shared state. The
// matrix is projection × model-view, read when the call is made, so the vertices go through the
// model-view first and then the projection.
void draw(PrimitiveMode mode, const Vec2* vertices, std::size_t count, const Color4F* color = nullptr) {
    if (!vertices || count == 0) return;
    Director* director = Director::getInstance();
    Renderer* renderer = director->getRenderer();
    const Renderer::PrimitiveState& state = renderer->getPrimitiveState();
    const Mat4 mvp = director->getMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION) *
                     director->getMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
    renderer->getDevice()->drawVertices(mode, vertices, count, color ? *color : state.color, state.pointSize,
                                        mvp);
}

// Limits a requested segment count to kMaxSegments; for example, 100000 becomes 65536.
unsigned int capped(unsigned int segments) {
    return std::min(segments, kMaxSegments);
}

// The curve as one line strip through segments + 1 of its points, t from 0 to 1.
template <class PointAt>
void drawCurve(unsigned int segments, PointAt pointAt) {
    // After capping, a count of zero returns early, which also keeps the division by segments
    // below away from zero.
    segments = capped(segments);
    if (segments == 0) return;
    std::vector<Vec2> v;
    v.reserve(segments + 1);
    for (unsigned int i = 0; i <= segments; ++i)
        v.push_back(pointAt(static_cast<float>(i) / segments));
    draw(PrimitiveMode::LINE_STRIP, v.data(), v.size());
}

// Room for segments + 2 points: the ring itself plus the centre that drawCircle may append. The
// loop runs to i == segments, so the last point lands on angle + 2π and closes the ring. For
// example, radius 1, angle 0 and 4 segments give about (1,0), (0,1), (-1,0), (0,-1), (1,0). scaleX
// and scaleY stretch the ring into an ellipse before it is moved to the centre.
std::vector<Vec2> circlePoints(const Vec2& center, float radius, float angle, unsigned int segments,
                               float scaleX, float scaleY) {
    std::vector<Vec2> points;
    if (segments == 0) return points;
    points.reserve(segments + 2);
    const double step = 2.0 * M_PI / segments;
    for (unsigned int i = 0; i <= segments; ++i) {
        const double rads = step * i + angle;
        points.emplace_back(static_cast<float>(radius * std::cos(rads) * scaleX + center.x),
                            static_cast<float>(radius * std::sin(rads) * scaleY + center.y));
    }
    return points;
}

}  // namespace

// Out-of-range indices are clamped to the first or last control point, so the outer spans reuse
// their end point as a neighbour. The index is signed so that p - 1 may go below zero before
// clamping.
std::vector<Vec2> cardinalSplinePoints(const std::vector<Vec2>& control, float tension,
                                       unsigned int segments) {
    std::vector<Vec2> out;
    segments = capped(segments);
    if (control.empty() || segments == 0) return out;
    const ssize_t n = static_cast<ssize_t>(control.size());
    auto at = [&](ssize_t i) {
        return control[static_cast<size_t>(std::max<ssize_t>(0, std::min(i, n - 1)))];
    };
    // This is each span's share of the whole t range; five control points give 0.25. With a single
    // point it is 1, which avoids dividing by zero.
    const float deltaT = n > 1 ? 1.0f / static_cast<float>(n - 1) : 1.0f;
    out.reserve(segments + 1);
    for (unsigned int i = 0; i <= segments; ++i) {
        ssize_t p;
        float lt;
        // The outputs p and lt choose the four control points around p and the local parameter
        // passed to cardinalSplineAt.
        splineSegmentAt(static_cast<float>(i) / segments, n, deltaT, &p, &lt);
        out.push_back(cardinalSplineAt(at(p - 1), at(p), at(p + 1), at(p + 2), tension, lt));
    }
    return out;
}

void drawPoint(const Vec2& point) {
    draw(PrimitiveMode::POINTS, &point, 1);
}

void drawPoints(const Vec2* points, unsigned int numberOfPoints) {
    draw(PrimitiveMode::POINTS, points, numberOfPoints);
}

void drawLine(const Vec2& origin, const Vec2& destination) {
    const Vec2 v[] = {origin, destination};
    draw(PrimitiveMode::LINES, v, 2);
}

void drawRect(Vec2 origin, Vec2 destination) {
    // The four corners in order around the box; LINE_LOOP draws the closing edge.
    const Vec2 v[] = {origin, Vec2(destination.x, origin.y), destination, Vec2(origin.x, destination.y)};
    draw(PrimitiveMode::LINE_LOOP, v, 4);
}

void drawSolidRect(Vec2 origin, Vec2 destination, Color4F color) {
    const Vec2 v[] = {origin, Vec2(destination.x, origin.y), destination, Vec2(origin.x, destination.y)};
    // A fan over the four corners fills the box as two triangles.
    draw(PrimitiveMode::TRIANGLE_FAN, v, 4, &color);
}

void drawPoly(const Vec2* vertices, unsigned int numOfVertices, bool closePolygon) {
    draw(closePolygon ? PrimitiveMode::LINE_LOOP : PrimitiveMode::LINE_STRIP, vertices, numOfVertices);
}

void drawSolidPoly(const Vec2* poli, unsigned int numberOfPoints, Color4F color) {
    // The fan spreads from the first vertex, so the fill is correct only when every vertex can be
    // seen from it, as in a convex polygon.
    draw(PrimitiveMode::TRIANGLE_FAN, poli, numberOfPoints, &color);
}

void drawCircle(const Vec2& center, float radius, float angle, unsigned int segments, bool drawLineToCenter,
                float scaleX, float scaleY) {
    std::vector<Vec2> v = circlePoints(center, radius, angle, capped(segments), scaleX, scaleY);
    if (v.empty()) return;
    // The ring's last point equals its first, so the appended centre adds a radius line from the
    // starting angle.
    if (drawLineToCenter) v.push_back(center);
    draw(PrimitiveMode::LINE_STRIP, v.data(), v.size());
}

void drawSolidCircle(const Vec2& center, float radius, float angle, unsigned int segments, float scaleX,
                     float scaleY) {
    std::vector<Vec2> v = circlePoints(center, radius, angle, capped(segments), scaleX, scaleY);
    draw(PrimitiveMode::TRIANGLE_FAN, v.data(), v.size());
}

void drawQuadBezier(const Vec2& origin, const Vec2& control, const Vec2& destination, unsigned int segments) {
    // (1-t)²·origin + 2(1-t)t·control + t²·destination; at t = 0.5 the three weights are 0.25, 0.5
    // and 0.25.
    drawCurve(segments, [&](float t) {
        const float u = 1 - t;
        return Vec2(u * u * origin.x + 2 * u * t * control.x + t * t * destination.x,
                    u * u * origin.y + 2 * u * t * control.y + t * t * destination.y);
    });
}

void drawCubicBezier(const Vec2& origin, const Vec2& control1, const Vec2& control2, const Vec2& destination,
                     unsigned int segments) {
    drawCurve(segments, [&](float t) { return bezierPointAt(origin, control1, control2, destination, t); });
}

void drawCatmullRom(PointArray* points, unsigned int segments) {
    // A cardinal spline with tension 0.5.
    drawCardinalSpline(points, 0.5f, segments);
}

void drawCardinalSpline(PointArray* config, float tension, unsigned int segments) {
    if (!config) return;
    // An array with no control points yields no points, and draw then returns without drawing.
    std::vector<Vec2> v = cardinalSplinePoints(config->getControlPoints(), tension, segments);
    draw(PrimitiveMode::LINE_STRIP, v.data(), v.size());
}

void setDrawColor4B(GLubyte r, GLubyte g, GLubyte b, GLubyte a) {
    // Each byte is scaled to the 0-1 range, so 255 becomes 1.0 and 128 about 0.502. The colour
    // stays in effect for every later draw that does not pass its own colour.
    Director::getInstance()->getRenderer()->getPrimitiveState().color =
        Color4F(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f);
}

void setDrawColor4F(GLfloat r, GLfloat g, GLfloat b, GLfloat a) {
    Director::getInstance()->getRenderer()->getPrimitiveState().color = Color4F(r, g, b, a);
}

// Kept in the shared state and passed with every later draw.
void setPointSize(GLfloat pointSize) {
    Director::getInstance()->getRenderer()->getPrimitiveState().pointSize = pointSize;
}

}  // namespace DrawPrimitives
}  // namespace cocos2d

// Immediate drawing of points, lines, rectangles, polygons, circles, Bézier curves and splines, in the
// current model-view and projection of the Director, with the Renderer's draw colour and point size.
#pragma once

#include "base/Types.h"
#include "math/Vec2.h"

#include <vector>

namespace cocos2d {

class PointArray;

namespace DrawPrimitives {

// Curves and circles are cut into at most this many segments, so a script's huge count cannot exhaust
// memory.
constexpr unsigned int kMaxSegments = 1u << 16;

void drawPoint(const Vec2& point);
void drawPoints(const Vec2* points, unsigned int numberOfPoints);
void drawLine(const Vec2& origin, const Vec2& destination);
void drawRect(Vec2 origin, Vec2 destination);
void drawSolidRect(Vec2 origin, Vec2 destination, Color4F color);
void drawPoly(const Vec2* vertices, unsigned int numOfVertices, bool closePolygon);
void drawSolidPoly(const Vec2* poli, unsigned int numberOfPoints, Color4F color);
void drawCircle(const Vec2& center, float radius, float angle, unsigned int segments, bool drawLineToCenter,
                float scaleX = 1.0f, float scaleY = 1.0f);
void drawSolidCircle(const Vec2& center, float radius, float angle, unsigned int segments,
                     float scaleX = 1.0f, float scaleY = 1.0f);
void drawQuadBezier(const Vec2& origin, const Vec2& control, const Vec2& destination, unsigned int segments);
void drawCubicBezier(const Vec2& origin, const Vec2& control1, const Vec2& control2, const Vec2& destination,
                     unsigned int segments);
// An empty or null array draws nothing.
void drawCatmullRom(PointArray* arrayOfControlPoints, unsigned int segments);
void drawCardinalSpline(PointArray* config, float tension, unsigned int segments);

void setDrawColor4B(GLubyte r, GLubyte g, GLubyte b, GLubyte a);
void setDrawColor4F(GLfloat r, GLfloat g, GLfloat b, GLfloat a);
void setPointSize(GLfloat pointSize);

// The points of a cardinal spline through the control points (segments + 1 of them); shared with the
// node that records spline shapes.
std::vector<Vec2> cardinalSplinePoints(const std::vector<Vec2>& controlPoints, float tension,
                                       unsigned int segments);

}  // namespace DrawPrimitives
}  // namespace cocos2d

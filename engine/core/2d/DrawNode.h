// DrawNode: a node that keeps a list of shapes (polygons, lines, points, splines) and draws them in its place
// of the render order.
#pragma once

#include "2d/BlendProtocol.h"
#include "2d/Node.h"
#include "renderer/CustomCommand.h"

#include <vector>

namespace cocos2d {

class PointArray;

class DrawNode : public Node, public BlendHolder {
public:
    struct Shape {
        enum class Kind { POLYGON, SOLID_POLY, POLY, POINTS, CARDINAL_SPLINE, CATMULL_ROM } kind;
        std::vector<Vec2> points;  // the vertices, or the control points of a spline
        Color4F color;             // the fill (polygon) or line colour
        Color4F borderColor;
        float borderWidth = 0.0f;
        bool closed = false;
        float pointSize = 1.0f;
        float tension = 0.0f;
        unsigned int segments = 0;
    };

    static DrawNode* create();

    // A null point list or a count of 0 keeps nothing.
    void drawPolygon(const Vec2* verts, int count, const Color4F& fillColor, float borderWidth,
                     const Color4F& borderColor);
    void drawSolidPoly(const Vec2* poli, unsigned int numberOfPoints, const Color4F& color);
    void drawPoly(const Vec2* poli, unsigned int numberOfPoints, bool closePolygon, const Color4F& color);
    void drawPoints(const Vec2* position, unsigned int numberOfPoints, const Color4F& color);
    void drawPoints(const Vec2* position, unsigned int numberOfPoints, float pointSize, const Color4F& color);
    // The control points are copied; a null array keeps nothing.
    void drawCardinalSpline(PointArray* config, float tension, unsigned int segments, const Color4F& color);
    void drawCatmullRom(PointArray* points, unsigned int segments, const Color4F& color);
    void clear() { _shapes.clear(); }

    const std::vector<Shape>& getShapes() const { return _shapes; }

    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

private:
    void addShape(Shape::Kind kind, const Vec2* points, std::size_t count, const Color4F& color);
    void drawShapes(const Mat4& transform);

    std::vector<Shape> _shapes;
    CustomCommand _command;
};

}  // namespace cocos2d

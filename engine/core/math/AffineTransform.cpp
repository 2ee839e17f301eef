// The 2D affine transform helpers and their bridges to 4x4 matrices.
#include "math/AffineTransform.h"

#include <algorithm>
#include <cmath>

namespace cocos2d {

namespace {

// The smallest upright rectangle holding the transformed corners of a rectangle (x and y only).
template <class Point>
Rect boundingRect(const Point (&corners)[4]) {
    // Starts from the first corner and widens to the others.
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Point& c : corners) {
        minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

}  // namespace

const AffineTransform AffineTransform::IDENTITY = {1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f};

AffineTransform __CCAffineTransformMake(float a, float b, float c, float d, float tx, float ty) {
    return AffineTransform{a, b, c, d, tx, ty};
}

Vec2 __CCPointApplyAffineTransform(const Vec2& p, const AffineTransform& t) {
    return Vec2(t.a * p.x + t.c * p.y + t.tx, t.b * p.x + t.d * p.y + t.ty);
}

Rect RectApplyTransform(const Rect& rect, const Mat4& transform) {
    // Corners are taken at z 0. A unit square turned 45 degrees gives a box about 1.414 wide,
    // larger than the square.
    Vec3 corners[4] = {Vec3(rect.getMinX(), rect.getMinY(), 0), Vec3(rect.getMaxX(), rect.getMinY(), 0),
                       Vec3(rect.getMinX(), rect.getMaxY(), 0), Vec3(rect.getMaxX(), rect.getMaxY(), 0)};
    for (Vec3& c : corners)
        transform.transformPoint(&c);
    return boundingRect(corners);
}

Vec2 PointApplyTransform(const Vec2& point, const Mat4& transform) {
    Vec3 v(point.x, point.y, 0.0f);
    transform.transformPoint(&v);
    return Vec2(v.x, v.y);
}

AffineTransform AffineTransformRotate(const AffineTransform& t, float angle) {
    float s = std::sin(angle), c = std::cos(angle);
    // The rotation is applied to a point before t: this equals AffineTransformConcat of the pure
    // rotation {c, s, -s, c, 0, 0} with t. The translation is kept as it was.
    return AffineTransform{
        t.a * c + t.c * s, t.b * c + t.d * s, t.c * c - t.a * s, t.d * c - t.b * s, t.tx, t.ty};
}

AffineTransform AffineTransformScale(const AffineTransform& t, float sx, float sy) {
    // Likewise, the scale acts before t, so the translation is unchanged.
    return AffineTransform{t.a * sx, t.b * sx, t.c * sy, t.d * sy, t.tx, t.ty};
}

// t1 first, then t2.
AffineTransform AffineTransformConcat(const AffineTransform& t1, const AffineTransform& t2) {
    return AffineTransform{t1.a * t2.a + t1.b * t2.c,           t1.a * t2.b + t1.b * t2.d,
                           t1.c * t2.a + t1.d * t2.c,           t1.c * t2.b + t1.d * t2.d,
                           t1.tx * t2.a + t1.ty * t2.c + t2.tx, t1.tx * t2.b + t1.ty * t2.d + t2.ty};
}

AffineTransform AffineTransformInvert(const AffineTransform& t) {
    float det = t.a * t.d - t.b * t.c;
    // A determinant of exactly 0 returns the input unchanged.
    if (det == 0.0f) return t;
    float inv = 1.0f / det;
    // For a pure translation (a = d = 1, b = c = 0) this gives -tx and -ty.
    return AffineTransform{inv * t.d,
                           -inv * t.b,
                           -inv * t.c,
                           inv * t.a,
                           inv * (t.c * t.ty - t.d * t.tx),
                           inv * (t.b * t.tx - t.a * t.ty)};
}

void CGAffineToGL(const AffineTransform& t, float* m) {
    if (!m) return;
    // Fills a column-major 4x4: a and b form the first column, c and d the second, tx and ty sit
    // in the fourth, and z is left as identity.
    m[2] = m[3] = m[6] = m[7] = m[8] = m[9] = m[11] = m[14] = 0.0f;
    m[10] = m[15] = 1.0f;
    m[0] = t.a, m[4] = t.c, m[12] = t.tx;
    m[1] = t.b, m[5] = t.d, m[13] = t.ty;
}

}  // namespace cocos2d

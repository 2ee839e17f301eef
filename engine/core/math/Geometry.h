// Size and Rect: the engine's plain 2D extents and rectangles.
#pragma once

#include "math/Vec2.h"

#include <algorithm>

namespace cocos2d {

// A width and height with componentwise arithmetic. Nothing checks the sign, so a negative extent
// passes through every operation unchanged.
class Size {
public:
    float width = 0.0f;
    float height = 0.0f;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    // Takes width from x and height from y. It is explicit so a point never turns into a size by
    // accident, while the implicit conversion below lets a size go wherever a Vec2 is expected.
    explicit Size(const Vec2& point) : width(point.x), height(point.y) {}
    operator Vec2() const { return Vec2(width, height); }

    void setSize(float w, float h) {
        width = w;
        height = h;
    }
    // Exact float comparison with no tolerance, so sizes reached by different arithmetic may
    // compare unequal.
    bool equals(const Size& s) const { return width == s.width && height == s.height; }
    Size operator+(const Size& s) const { return Size(width + s.width, height + s.height); }
    Size operator-(const Size& s) const { return Size(width - s.width, height - s.height); }
    Size operator*(float a) const { return Size(width * a, height * a); }
    // There is no zero check: dividing by 0 gives infinities or NaN under IEEE rules.
    Size operator/(float a) const { return Size(width / a, height / a); }
    bool operator==(const Size& s) const { return equals(s); }
    bool operator!=(const Size& s) const { return !equals(s); }

    static const Size ZERO;
};

// The origin is the minimum corner and the size extends toward +x and +y, as the getters show. For
// example, Rect(10, 20, 30, 40) spans x 10..40 and y 20..60.
class Rect {
public:
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    Rect(const Vec2& pos, const Size& dimension) : origin(pos), size(dimension) {}

    void setRect(float x, float y, float w, float h) {
        origin.set(x, y);
        size.setSize(w, h);
    }
    float getMinX() const { return origin.x; }
    float getMidX() const { return origin.x + size.width / 2.0f; }
    float getMaxX() const { return origin.x + size.width; }
    float getMinY() const { return origin.y; }
    float getMaxY() const { return origin.y + size.height; }

    bool equals(const Rect& r) const { return origin == r.origin && size == r.size; }
    // Edges included.
    bool containsPoint(const Vec2& p) const {
        // Both min and max edges are inclusive: Rect(0, 0, 10, 10) contains (10, 5) and (10, 10).
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    // Touching edges count as intersecting.
    bool intersectsRect(const Rect& r) const {
        // The rects miss only when one lies wholly past the other on some axis. Rect(0, 0, 10, 10)
        // and Rect(10, 0, 5, 5) share x = 10, so they intersect.
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
                 r.getMaxY() < getMinY());
    }
    Rect unionWithRect(const Rect& r) const {
        // Takes the smallest enclosing box. For example, (0, 0, 10, 10) with (5, 5, 10, 10) gives
        // minimum 0,0 and maximum 15,15, so the result is (0, 0, 15, 15). A zero-size rect is not
        // skipped, so merging Rect::ZERO stretches the result to the origin.
        float minX = std::min(getMinX(), r.getMinX()), minY = std::min(getMinY(), r.getMinY());
        float maxX = std::max(getMaxX(), r.getMaxX()), maxY = std::max(getMaxY(), r.getMaxY());
        return Rect(minX, minY, maxX - minX, maxY - minY);
    }
    void merge(const Rect& r) { *this = unionWithRect(r); }
    bool operator==(const Rect& r) const { return equals(r); }
    bool operator!=(const Rect& r) const { return !equals(r); }

    static const Rect ZERO;
};

}  // namespace cocos2d

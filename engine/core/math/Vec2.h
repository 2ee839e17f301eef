// Two-component float vector, also used as a point.
#pragma once

#include <cmath>

namespace cocos2d {

class Vec2 {
public:
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float xx, float yy) : x(xx), y(yy) {}
    // Gives the vector from p1 to p2: (1, 1) and (4, 5) give (3, 4).
    Vec2(const Vec2& p1, const Vec2& p2) : x(p2.x - p1.x), y(p2.y - p1.y) {}

    void set(float xx, float yy) {
        x = xx;
        y = yy;
    }
    void setZero() { x = y = 0.0f; }
    bool isZero() const { return x == 0.0f && y == 0.0f; }

    void add(const Vec2& v) {
        x += v.x;
        y += v.y;
    }
    void subtract(const Vec2& v) {
        x -= v.x;
        y -= v.y;
    }
    void scale(float s) {
        x *= s;
        y *= s;
    }
    void negate() {
        x = -x;
        y = -y;
    }

    float length() const { return std::sqrt(x * x + y * y); }
    float lengthSquared() const { return x * x + y * y; }
    float distance(const Vec2& v) const { return Vec2(v.x - x, v.y - y).length(); }
    float dot(const Vec2& v) const { return x * v.x + y * v.y; }
    // The z of the 3D cross product. It is positive when v lies counterclockwise from this vector.
    float cross(const Vec2& v) const { return x * v.y - y * v.x; }
    static float dot(const Vec2& a, const Vec2& b) { return a.dot(b); }

    // Leaves a zero vector unchanged instead of dividing by zero.
    void normalize() {
        float n = length();
        if (n == 0.0f) return;
        x /= n;
        y /= n;
    }
    Vec2 getNormalized() const {
        Vec2 v(*this);
        v.normalize();
        return v;
    }
    // Radians in the range -pi to pi, measured from +x.
    float getAngle() const { return std::atan2(y, x); }
    float getAngle(const Vec2& other) const {
        Vec2 a = getNormalized(), b = other.getNormalized();
        // The signed angle from this vector to other: (1, 0) to (0, 1) gives pi/2, and the reverse
        // gives -pi/2.
        return std::atan2(a.cross(b), a.dot(b));
    }
    Vec2 rotateByAngle(const Vec2& pivot, float angle) const {
        float c = std::cos(angle), s = std::sin(angle);
        Vec2 d = *this - pivot;
        // Rotates counterclockwise about the pivot. For example, (2, 0) about (1, 0) by pi/2 gives
        // (1, 1).
        return pivot + Vec2(d.x * c - d.y * s, d.x * s + d.y * c);
    }
    void rotate(const Vec2& pivot, float angle) { *this = rotateByAngle(pivot, angle); }
    bool equals(const Vec2& v) const { return x == v.x && y == v.y; }

    Vec2 operator+(const Vec2& v) const { return Vec2(x + v.x, y + v.y); }
    Vec2 operator-(const Vec2& v) const { return Vec2(x - v.x, y - v.y); }
    Vec2 operator-() const { return Vec2(-x, -y); }
    Vec2 operator*(float s) const { return Vec2(x * s, y * s); }
    // There is no zero check; dividing by 0 gives infinities or NaN.
    Vec2 operator/(float s) const { return Vec2(x / s, y / s); }
    Vec2& operator+=(const Vec2& v) {
        add(v);
        return *this;
    }
    Vec2& operator-=(const Vec2& v) {
        subtract(v);
        return *this;
    }
    Vec2& operator*=(float s) {
        scale(s);
        return *this;
    }
    Vec2& operator/=(float s) {
        x /= s;
        y /= s;
        return *this;
    }
    bool operator==(const Vec2& v) const { return x == v.x && y == v.y; }
    bool operator!=(const Vec2& v) const { return !(*this == v); }
    // Orders by x and then by y, which lets Vec2 serve as a key in ordered containers.
    bool operator<(const Vec2& v) const { return x < v.x || (x == v.x && y < v.y); }

    static const Vec2 ZERO;
    static const Vec2 ONE;
    static const Vec2 UNIT_X;
    static const Vec2 UNIT_Y;
    static const Vec2 ANCHOR_MIDDLE;
    static const Vec2 ANCHOR_BOTTOM_LEFT;
    static const Vec2 ANCHOR_TOP_LEFT;
    static const Vec2 ANCHOR_BOTTOM_RIGHT;
    static const Vec2 ANCHOR_TOP_RIGHT;
    static const Vec2 ANCHOR_MIDDLE_RIGHT;
    static const Vec2 ANCHOR_MIDDLE_LEFT;
    static const Vec2 ANCHOR_MIDDLE_TOP;
    static const Vec2 ANCHOR_MIDDLE_BOTTOM;
};

// Lets the scalar come first, as in 2.0f * v.
inline Vec2 operator*(float s, const Vec2& v) {
    return v * s;
}

typedef Vec2 Point;

}  // namespace cocos2d

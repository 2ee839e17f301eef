// Rotation quaternion (x, y, z vector part, w scalar part).
#pragma once

#include "math/Vec3.h"

#include <cmath>

namespace cocos2d {

class Quaternion {
public:
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    // w defaults to 1, so a default-constructed quaternion is the identity rotation.
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float xx, float yy, float zz, float ww) : x(xx), y(yy), z(zz), w(ww) {}
    Quaternion(const Vec3& axis, float angle) { createFromAxisAngle(axis, angle, this); }

    void set(float xx, float yy, float zz, float ww) {
        x = xx;
        y = yy;
        z = zz;
        w = ww;
    }
    void setIdentity() { set(0.0f, 0.0f, 0.0f, 1.0f); }
    bool isIdentity() const { return x == 0.0f && y == 0.0f && z == 0.0f && w == 1.0f; }
    bool isZero() const { return x == 0.0f && y == 0.0f && z == 0.0f && w == 0.0f; }

    // A zero axis gives the identity.
    static void createFromAxisAngle(const Vec3& axis, float angle, Quaternion* dst) {
        if (!dst) return;
        // Normalising makes the axis length irrelevant. The half angle is used, so pi about z
        // gives (0, 0, 1, cos(pi/2)), which is about 0 for w.
        Vec3 n = axis.getNormalized();
        if (n.isZero()) {
            dst->setIdentity();
            return;
        }
        float s = std::sin(angle * 0.5f);
        dst->set(n.x * s, n.y * s, n.z * s, std::cos(angle * 0.5f));
    }
    void normalize() {
        float n = std::sqrt(x * x + y * y + z * z + w * w);
        // A zero quaternion is left unchanged instead of dividing by zero.
        if (n == 0.0f) return;
        x /= n;
        y /= n;
        z /= n;
        w /= n;
    }
    Quaternion getNormalized() const {
        Quaternion q(*this);
        q.normalize();
        return q;
    }

    Quaternion operator*(const Quaternion& q) const {
        // The Hamilton product. When rotating vectors, q1 * q2 applies q2 first and then q1.
        return Quaternion(w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
                          w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z);
    }
    Quaternion& operator*=(const Quaternion& q) { return *this = *this * q; }
    Vec3 operator*(const Vec3& v) const {
        Vec3 u(x, y, z), uv, uuv;
        Vec3::cross(u, v, &uv);
        Vec3::cross(u, uv, &uuv);
        // Computes v + 2w(u×v) + 2u×(u×v), which is a rotation only for a unit quaternion. For
        // example, 90 degrees about z with a = sqrt(0.5), so u = (0, 0, a) and w = a, turns (1, 0,
        // 0) into (1,0,0) + (0,1,0) + (-1,0,0) = (0, 1, 0).
        return v + uv * (2.0f * w) + uuv * 2.0f;
    }
    bool operator==(const Quaternion& q) const { return x == q.x && y == q.y && z == q.z && w == q.w; }
    bool operator!=(const Quaternion& q) const { return !(*this == q); }

    static const Quaternion ZERO;
};

}  // namespace cocos2d

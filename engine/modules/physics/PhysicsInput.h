// Checks every value passes before it reaches chipmunk: Debian builds it with its assertions on, and a
// failed one aborts the program.
#pragma once

#include "base/Types.h"
#include "math/Geometry.h"
#include "math/Vec2.h"

#include <cmath>

namespace cocos2d {
namespace physics {

inline bool isFinite(float v) {
    return std::isfinite(v);
}

inline bool isFinite(const Vec2& v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

inline bool isFinite(const Size& s) {
    return std::isfinite(s.width) && std::isfinite(s.height);
}

// Null with a positive count, a negative count or a point that is not finite: false.
inline bool arePointsFinite(const Vec2* points, int count) {
    if (count < 0 || (count > 0 && !points)) return false;
    for (int i = 0; i < count; ++i)
        if (!isFinite(points[i])) return false;
    return true;
}

// Chipmunk refuses negative friction and elasticity; a negative density would give a negative mass.
inline bool isValidMaterial(const PhysicsMaterial& m) {
    return std::isfinite(m.density) && std::isfinite(m.restitution) && std::isfinite(m.friction) &&
           m.density >= 0.0f && m.restitution >= 0.0f && m.friction >= 0.0f;
}

// A radius, border width, restitution or friction: finite and not negative.
inline bool isFiniteNonNegative(float r) {
    return std::isfinite(r) && r >= 0.0f;
}

}  // namespace physics
}  // namespace cocos2d

// Conversions between the engine's vectors and chipmunk's, for the physics sources only.
#pragma once

#include "math/Vec2.h"

#include <chipmunk/chipmunk.h>

namespace cocos2d {
namespace physics {

inline cpVect toCp(const Vec2& v) {
    return cpv(static_cast<cpFloat>(v.x), static_cast<cpFloat>(v.y));
}

inline Vec2 fromCp(cpVect v) {
    return Vec2(static_cast<float>(v.x), static_cast<float>(v.y));
}

}  // namespace physics
}  // namespace cocos2d

// The native side of a "cc.Vec3" user data: a block of points that carries its own length, so the functions
// that fill or read it never go past its end.
#pragma once

#include "math/Vec3.h"

#include <lua.hpp>

#include <vector>

namespace manual {

constexpr const char* kVec3ArrayType = "cc.Vec3";

struct Vec3Array {
    std::vector<cocos2d::Vec3> points;
};

// The array held by the "cc.Vec3" user data at lo; null for anything else (nil included).
Vec3Array* toVec3Array(lua_State* L, int lo);

}  // namespace manual

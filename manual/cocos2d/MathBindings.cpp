// The global matrix and vector functions: Lua tables in, the engine's math, new tables out.
#include "CoreManual.h"

#include "LuaBasicConversions.h"
#include "ManualSupport.h"

#include "math/Mat4.h"
#include "math/Quaternion.h"
#include "math/Vec3.h"
#include "math/Vec4.h"

#include <lua.hpp>

using cocos2d::Mat4;
using cocos2d::Quaternion;
using cocos2d::Vec3;
using cocos2d::Vec4;

namespace manual {
namespace {

// A Lua number narrowed to a float; false when the argument is no number.
bool toFloat(lua_State* L, int lo, float* out) {
    // Example: 1e40 converts as a number, then narrowToFloat clamps it to FLT_MAX.
    double d = 0;
    if (!luaToNumber(L, lo, &d)) return false;
    *out = narrowToFloat(d);
    return true;
}

// Every function below returns 0 results for a failed conversion or an argument count it does not know.

int mat4_createRotation(lua_State* L) {
    // One argument is read as a quaternion. Two arguments are read as an axis vector and an angle.
    Mat4 m;
    int argc = lua_gettop(L);
    if (argc == 1) {
        Quaternion q;
        if (!luaToQuaternion(L, 1, &q)) return 0;
        Mat4::createRotation(q, &m);
    } else if (argc == 2) {
        Vec3 axis;
        if (!luaToVec3(L, 1, &axis)) return 0;
        // The angle falls back to 0 when it is no number.
        float angle = lua_isnumber(L, 2) ? narrowToFloat(lua_tonumber(L, 2)) : 0.0f;
        Mat4::createRotation(axis, angle, &m);
    } else {
        return 0;
    }
    mat4ToLua(L, m);
    return 1;
}

int mat4_createRotationZ(lua_State* L) {
    // Needs exactly a matrix and an angle. The matrix must convert, and the result is built by
    // createRotationZ into that same matrix before being pushed.
    if (lua_gettop(L) != 2) return 0;
    Mat4 m;
    float angle = 0;
    if (!luaToMat4(L, 1, &m) || !toFloat(L, 2, &angle)) return 0;
    Mat4::createRotationZ(angle, &m);
    mat4ToLua(L, m);
    return 1;
}

int mat4_createTranslation(lua_State* L) {
    Mat4 m;
    int argc = lua_gettop(L);
    // Three numbers give the offsets one by one. A single argument is read as a vector.
    if (argc == 3) {
        float x = 0, y = 0, z = 0;
        if (!toFloat(L, 1, &x) || !toFloat(L, 2, &y) || !toFloat(L, 3, &z)) return 0;
        Mat4::createTranslation(x, y, z, &m);
    } else if (argc == 1) {
        Vec3 v;
        if (!luaToVec3(L, 1, &v)) return 0;
        Mat4::createTranslation(v, &m);
    } else {
        return 0;
    }
    mat4ToLua(L, m);
    return 1;
}

// An argument selects its part unless it is nil; an absent argument (type none) selects it too, and then
// fails to convert.
int mat4_decompose(lua_State* L) {
    Mat4 m;
    if (!luaToMat4(L, 1, &m)) return 0;
    const bool wantScale = !lua_isnil(L, 2);
    const bool wantRotation = !lua_isnil(L, 3);
    const bool wantTranslation = !lua_isnil(L, 4);
    // With all three of indices 2 to 4 nil, there is nothing to decompose and no result.
    if (!wantScale && !wantRotation && !wantTranslation) return 0;

    Vec3 scale;
    Quaternion rotation;
    Vec3 translation;
    // A wanted part must still convert, even though decompose then overwrites its value.
    // decompose(m, nil, q) returns a table holding only "rotation".
    if (wantScale && !luaToVec3(L, 2, &scale)) return 0;
    if (wantRotation && !luaToQuaternion(L, 3, &rotation)) return 0;
    if (wantTranslation && !luaToVec3(L, 4, &translation)) return 0;

    m.decompose(wantScale ? &scale : nullptr, wantRotation ? &rotation : nullptr,
                wantTranslation ? &translation : nullptr);

    // The table holds only the requested keys.
    lua_newtable(L);
    if (wantScale) {
        lua_pushstring(L, "scale");
        vec3ToLua(L, scale);
        lua_rawset(L, -3);
    }
    if (wantRotation) {
        lua_pushstring(L, "rotation");
        quaternionToLua(L, rotation);
        lua_rawset(L, -3);
    }
    if (wantTranslation) {
        lua_pushstring(L, "translation");
        vec3ToLua(L, translation);
        lua_rawset(L, -3);
    }
    return 1;
}

int mat4_getInversed(lua_State* L) {
    Mat4 m;
    if (!luaToMat4(L, 1, &m)) return 0;
    mat4ToLua(L, m.getInversed());
    return 1;
}

int mat4_multiply(lua_State* L) {
    Mat4 a;
    Mat4 b;
    if (!luaToMat4(L, 1, &a) || !luaToMat4(L, 2, &b)) return 0;
    // The first argument is the left factor of the product.
    mat4ToLua(L, a * b);
    return 1;
}

// The input must be a convertible matrix, but its contents do not affect the result, which is
// always the identity.
int mat4_setIdentity(lua_State* L) {
    if (lua_gettop(L) != 1) return 0;
    Mat4 m;
    if (!luaToMat4(L, 1, &m)) return 0;
    m.setIdentity();
    mat4ToLua(L, m);
    return 1;
}

int mat4_transformVector(lua_State* L) {
    int argc = lua_gettop(L);
    Mat4 m;
    // A third argument is accepted but never read; the matrix and a four-component vector give a
    // four-component result.
    if (argc == 2 || argc == 3) {
        Vec4 v;
        if (!luaToMat4(L, 1, &m) || !luaToVec4(L, 2, &v)) return 0;
        Vec4 out;
        m.transformVector(v, &out);
        vec4ToLua(L, out);
        return 1;
    }
    // A sixth argument is likewise unread; four separate numbers give a three-component vector.
    if (argc == 5 || argc == 6) {
        float x = 0, y = 0, z = 0, w = 0;
        if (!luaToMat4(L, 1, &m) || !toFloat(L, 2, &x) || !toFloat(L, 3, &y) || !toFloat(L, 4, &z) ||
            !toFloat(L, 5, &w))
            return 0;
        Vec3 out;
        m.transformVector(x, y, z, w, &out);
        vec3ToLua(L, out);
        return 1;
    }
    return 0;
}

int mat4_translate(lua_State* L) {
    if (lua_gettop(L) != 2) return 0;
    Mat4 m;
    Vec3 v;
    if (!luaToMat4(L, 1, &m) || !luaToVec3(L, 2, &v)) return 0;
    m.translate(v);
    mat4ToLua(L, m);
    return 1;
}

int vec3_cross(lua_State* L) {
    int argc = lua_gettop(L);
    Vec3 a;
    Vec3 b;
    if (argc == 2) {
        if (!luaToVec3(L, 1, &a) || !luaToVec3(L, 2, &b)) return 0;
        // With two vectors, a is replaced in place by its cross product with b, and that value is
        // returned.
        a.cross(b);
        vec3ToLua(L, a);
        return 1;
    }
    if (argc == 3) {
        Vec3 dst;
        // The third vector must convert, but Vec3::cross writes the result into it, so its input
        // value is discarded.
        if (!luaToVec3(L, 1, &a) || !luaToVec3(L, 2, &b) || !luaToVec3(L, 3, &dst)) return 0;
        Vec3::cross(a, b, &dst);
        vec3ToLua(L, dst);
        return 1;
    }
    return 0;
}

// Walked by registerMathFunctions up to the entry with a null name.
const luaL_Reg kMathFunctions[] = {
    {"mat4_createRotation", mat4_createRotation},
    {"mat4_createRotationZ", mat4_createRotationZ},
    {"mat4_createTranslation", mat4_createTranslation},
    {"mat4_decompose", mat4_decompose},
    {"mat4_getInversed", mat4_getInversed},
    {"mat4_multiply", mat4_multiply},
    {"mat4_setIdentity", mat4_setIdentity},
    {"mat4_transformVector", mat4_transformVector},
    {"mat4_translate", mat4_translate},
    {"vec3_cross", vec3_cross},
    {nullptr, nullptr},
};

}  // namespace

// Each entry becomes a global of the same name. Restoring the saved top leaves the stack as the
// caller had it, and a null state installs nothing.
int registerMathFunctions(lua_State* L) {
    if (!L) return 0;
    const int top = lua_gettop(L);
    for (const luaL_Reg* f = kMathFunctions; f->name; ++f) {
        lua_pushcfunction(L, f->func);
        lua_setglobal(L, f->name);
    }
    lua_settop(L, top);
    return 0;
}

}  // namespace manual

// The records of the 3D physics bindings, to and from Lua tables.
#include "Physics3DManual.h"

#include "LuaBasicConversions.h"
#include "LuaNumbers.h"

using namespace cocos2d;

namespace manual {

namespace {

// Expects the target table on top of the stack. After the key and value are pushed, the table sits
// at -3.
void setVec3(lua_State* L, const char* key, const Vec3& v) {
    lua_pushstring(L, key);
    vec3ToLua(L, v);
    lua_rawset(L, -3);
}

}  // namespace

// Fills every field, defaulting each one that is absent or of the wrong kind, and answers true for
// any table.
bool luaToPhysics3DRigidBodyDes(lua_State* L, int lo, Physics3DRigidBodyDes* out) {
    if (!L || !out || !lua_istable(L, lo)) return false;
    // Each lua_getfield pushes a value, which would shift a relative index, so -1 with 5 on the
    // stack becomes 5. Pseudo-indices such as the registry are left as they are.
    int t = lo < 0 && lo > LUA_REGISTRYINDEX ? lua_gettop(L) + lo + 1 : lo;
    lua_getfield(L, t, "mass");
    // The double is narrowed to float; non-numbers give mass 0.
    out->mass = lua_isnumber(L, -1) ? luacore::saturatingFloat(lua_tonumber(L, -1)) : 0.0f;
    lua_pop(L, 1);
    lua_getfield(L, t, "localInertia");
    Vec3 inertia;
    out->localInertia = luaToVec3(L, -1, &inertia) ? inertia : Vec3::ZERO;
    lua_pop(L, 1);
    lua_getfield(L, t, "shape");
    Physics3DShape* shape = nullptr;
    // The shape is read without taking a reference on it.
    out->shape = luaToObject(L, -1, "cc.Physics3DShape", &shape) ? shape : nullptr;
    lua_pop(L, 1);
    lua_getfield(L, t, "originalTransform");
    Mat4 transform;
    // No transform, or one that does not convert, means the identity.
    out->originalTransform = luaToMat4(L, -1, &transform) ? transform : Mat4::IDENTITY;
    lua_pop(L, 1);
    lua_getfield(L, t, "disableSleep");
    // Only nil and false disable nothing; any other value sets disableSleep.
    out->disableSleep = lua_toboolean(L, -1) != 0;
    lua_pop(L, 1);
    return true;
}

// A non-table leaves `out` untouched; a table resets each field, using zero vectors and a null
// object where a field does not convert.
void luaToPhysics3DHitResult(lua_State* L, int lo, Physics3DWorld::HitResult* out) {
    if (!L || !out || !lua_istable(L, lo)) return;
    int t = lo < 0 && lo > LUA_REGISTRYINDEX ? lua_gettop(L) + lo + 1 : lo;
    lua_getfield(L, t, "hitPosition");
    Vec3 v;
    out->hitPosition = luaToVec3(L, -1, &v) ? v : Vec3::ZERO;
    lua_pop(L, 1);
    lua_getfield(L, t, "hitNormal");
    out->hitNormal = luaToVec3(L, -1, &v) ? v : Vec3::ZERO;
    lua_pop(L, 1);
    lua_getfield(L, t, "hitObj");
    Physics3DObject* object = nullptr;
    out->hitObj = luaToObject(L, -1, "cc.Physics3DObject", &object) ? object : nullptr;
    lua_pop(L, 1);
}

// Pushes a new table, so the caller's table is not modified.
void physics3DHitResultToLua(lua_State* L, const Physics3DWorld::HitResult& result) {
    if (!L) return;
    lua_newtable(L);
    setVec3(L, "hitPosition", result.hitPosition);
    setVec3(L, "hitNormal", result.hitNormal);
    lua_pushstring(L, "hitObj");
    objectToLua(L, "cc.Physics3DObject", result.hitObj);
    lua_rawset(L, -3);
}

// Pushes one table; a null object is converted by `objectToLua` like any other.
void physics3DCollisionInfoToLua(lua_State* L, const Physics3DCollisionInfo& info) {
    if (!L) return;
    lua_newtable(L);
    lua_pushstring(L, "objA");
    objectToLua(L, "cc.Physics3DObject", info.objA);
    lua_rawset(L, -3);
    lua_pushstring(L, "objB");
    objectToLua(L, "cc.Physics3DObject", info.objB);
    lua_rawset(L, -3);
    // Without points the function returns here, leaving the table with no collisionPointList key.
    if (info.collisionPointList.empty()) return;
    lua_pushstring(L, "collisionPointList");
    // The key is pushed before the list, so the list's final rawset stores it under
    // "collisionPointList" in the outer table.
    lua_createtable(L, static_cast<int>(info.collisionPointList.size()), 0);
    int i = 0;
    for (const auto& point : info.collisionPointList) {
        lua_createtable(L, 0, 5);
        setVec3(L, "localPositionOnA", point.localPositionOnA);
        setVec3(L, "worldPositionOnA", point.worldPositionOnA);
        setVec3(L, "localPositionOnB", point.localPositionOnB);
        setVec3(L, "worldPositionOnB", point.worldPositionOnB);
        setVec3(L, "worldNormalOnB", point.worldNormalOnB);
        // Pre-increment makes the first point index 1, as Lua arrays expect.
        lua_rawseti(L, -2, ++i);
    }
    lua_rawset(L, -3);
}

}  // namespace manual

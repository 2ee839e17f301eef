// cc.AABB, cc.OBB and cc.Ray: plain engine values that Lua owns, with vector properties and their
// functions.
#include "ThreeDManual.h"
#include "Vec3Array.h"

#include "cocos2d/ManualSupport.h"

#include "ClassRows.h"
#include "LuaBasicConversions.h"
#include "tolua_fix.h"

#include "3d/AABB.h"
#include "3d/OBB.h"
#include "3d/Ray.h"

#include <tolua++.h>

#include <algorithm>
#include <new>
#include <vector>

using namespace cocos2d;

namespace manual {

namespace {

const char* const kAABB = "cc.AABB";
const char* const kOBB = "cc.OBB";
const char* const kRay = "cc.Ray";

// A new value under Lua's collector; deleted at once if the class is unknown to the state.
template <class T>
void pushOwned(lua_State* L, T* value, const char* type) {
    if (!toluafix_isregistered(L, type)) {
        delete value;
        lua_pushnil(L);
        return;
    }
    tolua_pushusertype(L, value, type);
    tolua_register_gc(L, lua_gettop(L));
}

// The receiver, after which exactly `expected` arguments must follow.
template <class T>
T* valueSelf(lua_State* L, const char* type, const char* name, int expected) {
    T* self = bindings::self<T>(L, type, name);
    expectCount(L, CountMessage::SpaceBeforeNewline, name, expected);
    return self;
}

// A plain value object of the class at lo; null for anything else (nil, another class, a dead box).
template <class T>
T* valueArg(lua_State* L, int lo, const char* type) {
    if (lua_isnil(L, lo) || !luaIsUsertype(L, lo, type, 0)) return nullptr;
    return static_cast<T*>(tolua_tousertype(L, lo, nullptr));
}

int returnSelf(lua_State* L) {
    lua_settop(L, 1);
    return 1;
}

template <class T>
const char* valueClassName();
template <>
const char* valueClassName<AABB>() {
    return kAABB;
}
template <>
const char* valueClassName<OBB>() {
    return kOBB;
}
template <>
const char* valueClassName<Ray>() {
    return kRay;
}

// The receiver of a property: a live value of the class. The accessors are reachable from the class table
// too, where anything may be handed to them.
template <class T>
T* fieldSelf(lua_State* L) {
    tolua_Error err;
    if (!luaIsLiveObject(L, 1, valueClassName<T>(), &err))
        luaL_error(L, "invalid 'self' in accessing a vector property");
    return static_cast<T*>(tolua_tousertype(L, 1, nullptr));
}

// Vector properties: reads give a new table; a write with exactly one value converts it as a vector.
template <class T, Vec3 T::*Field>
int getField(lua_State* L) {
    vec3ToLua(L, fieldSelf<T>(L)->*Field);
    return 1;
}

template <class T, Vec3 T::*Field>
int setField(lua_State* L) {
    T* self = fieldSelf<T>(L);
    if (argumentCount(L) == 1) luaToVec3(L, 2, &(self->*Field));
    return 0;
}

// The methods the value classes share.

// Zero arguments or two points (min and max, or origin and direction).
template <class T>
int newFromTwoPoints(lua_State* L, const char* type, const char* name) {
    int argc = argumentCount(L);
    if (argc == 0) {
        pushOwned(L, new T(), type);
        return 1;
    }
    Vec3 a, b;
    if (argc == 2 && luaToVec3(L, 2, &a) && luaToVec3(L, 3, &b)) {
        pushOwned(L, new T(a, b), type);
        return 1;
    }
    return wrongCount(L, CountMessage::SpaceBeforeNewline, name, argc, 0);
}

template <class T>
int setTwoPoints(lua_State* L, const char* type, const char* name) {
    T* self = valueSelf<T>(L, type, name, 2);
    Vec3 a, b;
    if (!luaToVec3(L, 2, &a) || !luaToVec3(L, 3, &b)) return 0;
    self->set(a, b);
    return 0;
}

template <class T>
int resetValue(lua_State* L, const char* type, const char* name) {
    valueSelf<T>(L, type, name, 0)->reset();
    return returnSelf(L);
}

template <class T>
int transformValue(lua_State* L, const char* type, const char* name) {
    T* self = valueSelf<T>(L, type, name, 1);
    Mat4 mat;
    if (!luaToMat4(L, 2, &mat)) return 0;
    self->transform(mat);
    return 0;
}

template <class T>
int containsPoint(lua_State* L, const char* type, const char* name) {
    T* self = valueSelf<T>(L, type, name, 1);
    Vec3 point;
    if (!luaToVec3(L, 2, &point)) return 0;
    lua_pushboolean(L, self->containPoint(point));
    return 1;
}

// --- cc.AABB
// ------------------------------------------------------------------------------------------------

int AABB_new(lua_State* L) {
    return newFromTwoPoints<AABB>(L, kAABB, "cc.AABB:AABB");
}

int AABB_reset(lua_State* L) {
    return resetValue<AABB>(L, kAABB, "cc.AABB:reset");
}

int AABB_set(lua_State* L) {
    return setTwoPoints<AABB>(L, kAABB, "cc.AABB:set");
}

int AABB_transform(lua_State* L) {
    return transformValue<AABB>(L, kAABB, "cc.AABB:transform");
}

int AABB_getCenter(lua_State* L) {
    AABB* self = valueSelf<AABB>(L, kAABB, "cc.AABB:getCenter", 0);
    vec3ToLua(L, self->getCenter());
    return 1;
}

int AABB_isEmpty(lua_State* L) {
    AABB* self = valueSelf<AABB>(L, kAABB, "cc.AABB:isEmpty", 0);
    lua_pushboolean(L, self->isEmpty());
    return 1;
}

// The eight corners go into the point array, which must have room for them.
int AABB_getCorners(lua_State* L) {
    AABB* self = valueSelf<AABB>(L, kAABB, "cc.AABB:getCorners", 1);
    Vec3Array* array = toVec3Array(L, 2);
    if (!array || array->points.size() < 8) return 0;
    self->getCorners(array->points.data());
    return 0;
}

// Grows the box by the first `count` points of the array; a count the array does not hold does nothing.
int AABB_updateMinMax(lua_State* L) {
    AABB* self = valueSelf<AABB>(L, kAABB, "cc.AABB:updateMinMax", 2);
    Vec3Array* array = toVec3Array(L, 2);
    ssize_t count = 0;
    if (!array || !luaToSsize(L, 3, &count)) return 0;
    if (count < 0 || static_cast<size_t>(count) > array->points.size()) return 0;
    self->updateMinMax(array->points.data(), count);
    return 0;
}

int AABB_containPoint(lua_State* L) {
    return containsPoint<AABB>(L, kAABB, "cc.AABB:containPoint");
}

const luaL_Reg kAABBFunctions[] = {
    {"new", AABB_new},
    {"reset", AABB_reset},
    {"set", AABB_set},
    {"transform", AABB_transform},
    {"getCenter", AABB_getCenter},
    {"isEmpty", AABB_isEmpty},
    {"getCorners", AABB_getCorners},
    {"updateMinMax", AABB_updateMinMax},
    {"containPoint", AABB_containPoint},
    {nullptr, nullptr},
};

// --- cc.OBB
// -------------------------------------------------------------------------------------------------

int OBB_new(lua_State* L) {
    const char* name = "cc.OBB:OBB";
    int argc = argumentCount(L);
    if (argc == 0) {
        pushOwned(L, new OBB(), kOBB);
        return 1;
    }
    if (argc == 1) {
        if (AABB* box = valueArg<AABB>(L, 2, kAABB)) {
            pushOwned(L, new OBB(*box), kOBB);
            return 1;
        }
    } else if (argc == 2) {
        Vec3Array* array = toVec3Array(L, 2);
        int count = 0;
        if (array && luaToInt32(L, 3, &count)) {
            // Only points the array holds are fitted.
            if (count < 0 || static_cast<size_t>(count) > array->points.size()) return 0;
            pushOwned(L, new OBB(array->points.data(), count), kOBB);
            return 1;
        }
    }
    return wrongCount(L, CountMessage::SpaceBeforeNewline, name, argc, 2);
}

int OBB_reset(lua_State* L) {
    return resetValue<OBB>(L, kOBB, "cc.OBB:reset");
}

int OBB_set(lua_State* L) {
    OBB* self = valueSelf<OBB>(L, kOBB, "cc.OBB:set", 5);
    Vec3 v[5];
    for (int i = 0; i < 5; ++i)
        if (!luaToVec3(L, 2 + i, &v[i])) return 0;
    self->set(v[0], v[1], v[2], v[3], v[4]);
    return 0;
}

int OBB_transform(lua_State* L) {
    return transformValue<OBB>(L, kOBB, "cc.OBB:transform");
}

int OBB_containPoint(lua_State* L) {
    return containsPoint<OBB>(L, kOBB, "cc.OBB:containPoint");
}

int OBB_intersects(lua_State* L) {
    OBB* self = valueSelf<OBB>(L, kOBB, "cc.OBB:intersects", 1);
    OBB* other = valueArg<OBB>(L, 2, kOBB);
    if (!other) return 0;
    lua_pushboolean(L, self->intersects(*other));
    return 1;
}

// A table of n entries in, a table of n vectors out: the corners first (at most eight), then the entries
// after the eighth as given.
int OBB_getCorners(lua_State* L) {
    OBB* self = valueSelf<OBB>(L, kOBB, "cc.OBB:getCorners", 1);
    if (!lua_istable(L, 2)) return 0;
    const size_t n = lua_objlen(L, 2);
    if (n == 0) return luaL_error(L, "Table's len equal 0");
    std::vector<Vec3> points;
    try {
        points.resize(std::max<size_t>(n, 8));
    } catch (const std::exception&) {
        return luaL_error(L, "Allocate cocos2d::Vec3 array in the lua_cocos2dx_3d_OBB_getCorners failed!");
    }
    for (size_t i = 1; i <= n; ++i) {
        lua_rawgeti(L, 2, static_cast<int>(i));
        if (!lua_isnil(L, -1)) luaToVec3(L, -1, &points[i - 1]);
        lua_pop(L, 1);
    }
    self->getCorners(points.data());
    lua_createtable(L, static_cast<int>(std::min<size_t>(n, INT32_MAX)), 0);
    for (size_t i = 1; i <= n; ++i) {
        vec3ToLua(L, points[i - 1]);
        lua_rawseti(L, -2, static_cast<int>(i));
    }
    return 1;
}

const luaL_Reg kOBBFunctions[] = {
    {"new", OBB_new},
    {"reset", OBB_reset},
    {"set", OBB_set},
    {"transform", OBB_transform},
    {"containPoint", OBB_containPoint},
    {"intersects", OBB_intersects},
    {"getCorners", OBB_getCorners},
    {nullptr, nullptr},
};

// --- cc.Ray
// -------------------------------------------------------------------------------------------------

int Ray_new(lua_State* L) {
    return newFromTwoPoints<Ray>(L, kRay, "cc.Ray:Ray");
}

int Ray_set(lua_State* L) {
    return setTwoPoints<Ray>(L, kRay, "cc.Ray:set");
}

int Ray_transform(lua_State* L) {
    return transformValue<Ray>(L, kRay, "cc.Ray:transform");
}

// Whether the ray meets the box, and the distance the engine found (0 when it found none).
int Ray_intersects(lua_State* L) {
    Ray* self = valueSelf<Ray>(L, kRay, "cc.Ray:intersects", 1);
    OBB* box = valueArg<OBB>(L, 2, kOBB);
    if (!box) return 0;
    float distance = 0.0f;
    lua_pushboolean(L, self->intersects(*box, &distance));
    lua_pushnumber(L, distance);
    return 2;
}

const luaL_Reg kRayFunctions[] = {
    {"new", Ray_new},   {"set", Ray_set}, {"transform", Ray_transform}, {"intersects", Ray_intersects},
    {nullptr, nullptr},
};

const bindings::ClassProperty kAABBProperties[] = {
    {"_min", getField<AABB, &AABB::_min>, setField<AABB, &AABB::_min>},
    {"_max", getField<AABB, &AABB::_max>, setField<AABB, &AABB::_max>},
    {nullptr, nullptr, nullptr},
};

const bindings::ClassProperty kOBBProperties[] = {
    {"_center", getField<OBB, &OBB::_center>, setField<OBB, &OBB::_center>},
    {"_xAxis", getField<OBB, &OBB::_xAxis>, setField<OBB, &OBB::_xAxis>},
    {"_yAxis", getField<OBB, &OBB::_yAxis>, setField<OBB, &OBB::_yAxis>},
    {"_zAxis", getField<OBB, &OBB::_zAxis>, setField<OBB, &OBB::_zAxis>},
    {"_extents", getField<OBB, &OBB::_extents>, setField<OBB, &OBB::_extents>},
    {nullptr, nullptr, nullptr},
};

const bindings::ClassProperty kRayProperties[] = {
    {"_origin", getField<Ray, &Ray::_origin>, setField<Ray, &Ray::_origin>},
    {"_direction", getField<Ray, &Ray::_direction>, setField<Ray, &Ray::_direction>},
    {nullptr, nullptr, nullptr},
};

const bindings::ClassRow kValueClasses[] = {
    bindings::ownedRow<AABB>(kAABB, "AABB", "", kAABBFunctions, kAABBProperties),
    bindings::ownedRow<OBB>(kOBB, "OBB", "", kOBBFunctions, kOBBProperties),
    bindings::ownedRow<Ray>(kRay, "Ray", "", kRayFunctions, kRayProperties),
};

}  // namespace

Vec3Array* toVec3Array(lua_State* L, int lo) {
    if (lua_gettop(L) < lo || lua_isnil(L, lo) || !luaIsUsertype(L, lo, kVec3ArrayType, 0)) return nullptr;
    return static_cast<Vec3Array*>(tolua_tousertype(L, lo, nullptr));
}

void pushAABB(lua_State* L, const AABB& box) {
    pushOwned(L, new AABB(box), kAABB);
}

void registerThreeDValueClasses(lua_State* L) {
    tolua_open(L);
    tolua_usertype(L, kVec3ArrayType);
    bindings::registerClassRows(L, kValueClasses);
}

}  // namespace manual

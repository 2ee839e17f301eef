// CCPoint, CCRect and CCSize: constructors that hand out the plain tables the current bindings use.
#include "Compat.h"
#include "ManualSupport.h"

#include "ClassRows.h"

#include "LuaBasicConversions.h"

#include "math/Geometry.h"
#include "math/Vec2.h"

using namespace cocos2d;

namespace manual {

namespace {

using PushValue = void (*)(lua_State* L, const float* v);

void pushPoint(lua_State* L, const float* v) {
    vec2ToLua(L, Vec2(v[0], v[1]));
}

void pushRect(lua_State* L, const float* v) {
    rectToLua(L, Rect(v[0], v[1], v[2], v[3]));
}

void pushSize(lua_State* L, const float* v) {
    sizeToLua(L, Size(v[0], v[1]));
}

// The numeric form is tried first, then the zero value; the error names the zero form's failed test.
int newValue(lua_State* L, const char* cls, int numbers, PushValue push) {
    float v[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    tolua_Error err;
    bool full = tolua_isusertable(L, 1, cls, 0, &err);
    for (int i = 0; full && i < numbers; ++i)
        full = tolua_isnumber(L, 2 + i, 0, &err);
    if (full && tolua_isnoobj(L, 2 + numbers, &err)) {
        for (int i = 0; i < numbers; ++i)
            v[i] = narrowToFloat(tolua_tonumber(L, 2 + i, 0));
        push(L, v);
        return 1;
    }
    if (tolua_isusertable(L, 1, cls, 0, &err) && tolua_isnoobj(L, 2, &err)) {
        push(L, v);
        return 1;
    }
    return compatArgumentError(L, "new", &err);
}

int CCPoint_new(lua_State* L) {
    return newValue(L, "CCPoint", 2, pushPoint);
}

int CCRect_new(lua_State* L) {
    return newValue(L, "CCRect", 4, pushRect);
}

int CCSize_new(lua_State* L) {
    return newValue(L, "CCSize", 2, pushSize);
}

struct GeometryClass {
    const char* name;
    lua_CFunction create;
    lua_CFunction collector;
};

const GeometryClass kGeometryClasses[] = {
    // No box of this class is ever made; the collector is kept so a stray one could not leak.
    {"CCPoint", CCPoint_new, bindings::deleteCollector<Vec2>},
    {"CCRect", CCRect_new, nullptr},
    {"CCSize", CCSize_new, nullptr},
};

}  // namespace

void registerCompatGeometry(lua_State* L) {
    for (const GeometryClass& c : kGeometryClasses) {
        tolua_usertype(L, c.name);
        tolua_cclass(L, c.name, c.name, "", c.collector);
        tolua_beginmodule(L, c.name);
        tolua_function(L, "new", c.create);
        tolua_function(L, "new_local", c.create);
        tolua_function(L, ".call", c.create);
        tolua_endmodule(L);
    }
}

}  // namespace manual

// The tolua.cast replacement: translates short and old "CC" class names and never pushes an unknown class.
#include "Compat.h"
#include "ManualSupport.h"

#include "LuaTypeNames.h"
#include "tolua_fix.h"

#include <lua.hpp>

namespace manual {

namespace {

// Old names that are still registered under themselves.
const char* const kKeptOldNames[] = {
    "CCBAnimationManager", "CCString", "CCPoint", "CCRect", "CCSize", "CCArray"};

std::string shortToLuaName(const std::string& name) {
    auto it = luaTypeCasts.find(name);
    return it == luaTypeCasts.end() ? std::string() : it->second;
}

bool isOldName(const std::string& name) {
    if (name.compare(0, 2, "CC") != 0) return false;
    for (const char* kept : kKeptOldNames)
        if (name.find(kept) != std::string::npos) return false;
    return true;
}

// The type name of the box at `lo` (its metatable's registry name), or "".
std::string boxTypeName(lua_State* L, int lo) {
    std::string out;
    if (!lua_getmetatable(L, lo)) return out;
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (lua_type(L, -1) == LUA_TSTRING) out = lua_tostring(L, -1);
    lua_pop(L, 1);
    return out;
}

// True when the box at `lo` may take the class: its own class, one of its bases, or one derived from it.
// Anything else would give the same object a second box that nothing clears when the object dies.
bool castFits(lua_State* L, int lo, const char* target) {
    tolua_Error err;
    if (tolua_isusertype(L, lo, target, 0, &err)) return true;
    const std::string current = boxTypeName(L, lo);
    if (current.empty()) return false;
    int top = lua_gettop(L);
    bool derived = false;
    lua_pushstring(L, "tolua_super");
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (lua_istable(L, -1)) {
        luaL_getmetatable(L, target);
        lua_rawget(L, -2);
        if (lua_istable(L, -1)) {
            lua_getfield(L, -1, current.c_str());
            derived = lua_toboolean(L, -1) != 0;
        }
    }
    lua_settop(L, top);
    return derived;
}

bool isEngineObject(lua_State* L, int lo) {
    tolua_Error err;
    return tolua_isusertype(L, lo, "cc.Ref", 0, &err) || tolua_isusertype(L, lo, "CCArray", 0, &err);
}

int compatCast(lua_State* L) {
    int nameType = lua_type(L, 2);
    if (nameType != LUA_TSTRING && nameType != LUA_TNUMBER) {
        lua_pushnil(L);
        return 1;
    }
    const std::string target = compatCastTarget(luaStringOrEmpty(L, 2, ""));
    if (target.empty() || !toluafix_isregistered(L, target.c_str())) {
        lua_pushnil(L);
        return 1;
    }
    if (lua_islightuserdata(L, 1)) {
        toluafix_pushusertype(L, lua_touserdata(L, 1), target.c_str());
        return 1;
    }
    void* object = lua_type(L, 1) == LUA_TUSERDATA ? tolua_tousertype(L, 1, nullptr) : nullptr;
    if (!object || !castFits(L, 1, target.c_str())) {
        lua_pushnil(L);
        return 1;
    }
    if (isEngineObject(L, 1)) {
        // Engine objects keep one box, known to the reference tables, so it is cleared when they die.
        pushObject(L, static_cast<cocos2d::Ref*>(object), target.c_str());
    } else {
        toluafix_pushusertype(L, object, target.c_str());
    }
    return 1;
}

}  // namespace

std::string compatCastTarget(const std::string& name) {
    if (name.empty()) return name;
    if (isOldName(name)) return shortToLuaName(name.substr(2));
    std::string mapped = shortToLuaName(name);
    return mapped.empty() ? name : mapped;
}

int registerDeprecatedManualMethods(lua_State* L) {
    if (!L) return 0;
    installCompatAnimationExtras(L);
    installCompatSequenceExtras(L);
    int top = lua_gettop(L);
    lua_getglobal(L, "_G");
    if (lua_istable(L, -1)) {
        lua_getfield(L, -1, "tolua");
        if (lua_istable(L, -1)) {
            lua_pushcfunction(L, compatCast);
            lua_setfield(L, -2, "cast");
        }
    }
    lua_settop(L, top);
    installCompatMenuExtras(L);
    installCompatLayerMultiplexExtras(L);
    return 0;
}

}  // namespace manual

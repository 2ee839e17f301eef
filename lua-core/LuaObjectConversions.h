// Engine objects to and from Lua: the pushes through the reference tables and the typed readers.
#pragma once

#include "LuaTypeNames.h"
#include "tolua_fix.h"

#include "base/Ref.h"

#include <lua.hpp>

#include <type_traits>

// True when absence is allowed and the stack does not reach the index, when the value is nil, or when it is a
// user data of the Lua class or of a class derived from it.
bool luaIsUsertype(lua_State* L, int lo, const char* type, int def);

// tolua++'s user-type test for an argument that must hold an object: nil and a user data whose object was
// destroyed fail as well, and every failure fills `err` for tolua_error. `lo` is an absolute index.
bool luaIsLiveObject(lua_State* L, int lo, const char* type, tolua_Error* err);

// Pushes an engine object under its object id, as the Lua class of its run-time class (or `type` when that
// has none); nil for a null object. Exactly one value, except for a null state.
template <class T>
void objectToLua(lua_State* L, const char* type, T* object) {
    if (!L) return;
    if (!object) {
        lua_pushnil(L);
        return;
    }
    cocos2d::Ref* ref = object;
    toluafix_push_object(L, static_cast<int>(ref->_ID), &ref->_luaID, static_cast<void*>(ref),
                         luaTypeNameOf(object, type));
}

// Reads nil (null) or a user data of the class (or a derived one) into *out; false otherwise. Never raises.
template <class T>
bool luaToObject(lua_State* L, int lo, const char* type, T** out) {
    if (!L || !out) return false;
    if (lo < 0 && lo > LUA_REGISTRYINDEX) lo = lua_gettop(L) + lo + 1;
    if (lo <= 0 || lua_gettop(L) < lo) return false;
    if (!luaIsUsertype(L, lo, type, 0)) return false;
    void* raw = tolua_tousertype(L, lo, nullptr);
    // Engine objects are pushed by their Ref address; plain records by their own.
    if constexpr (std::is_base_of<cocos2d::Ref, T>::value)
        *out = static_cast<T*>(static_cast<cocos2d::Ref*>(raw));
    else
        *out = static_cast<T*>(raw);
    return true;
}

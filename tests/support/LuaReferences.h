// Counting the Lua functions the handler reference table keeps alive, for tests that check handlers are let
// go.
#pragma once

#include "tolua_fix.h"

#include <lua.hpp>

inline int referencedFunctions(lua_State* L) {
    const int top = lua_gettop(L);
    toluafix_push_mapping(L, TOLUA_REFID_FUNCTION_MAPPING);
    int n = 0;
    if (lua_istable(L, -1)) {
        for (lua_pushnil(L); lua_next(L, -2) != 0; lua_pop(L, 1))
            ++n;
    }
    lua_settop(L, top);
    return n;
}

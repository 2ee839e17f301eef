// A Lua chunk's results as one text, for tests that compare what a script call gives back.
#pragma once

#include <lua.hpp>

#include <string>

// Runs the chunk and gives "n:v1,v2,..." (tostring of each result), or "error:<message>"; the stack is left
// as it was.
inline std::string luaResults(lua_State* L, const std::string& chunk) {
    const int top = lua_gettop(L);
    const std::string code =
        "return (function(...) local n = select('#', ...); local t = {} "
        "for i = 1, n do t[i] = tostring((select(i, ...))) end "
        "return n .. ':' .. table.concat(t, ',') end)(" +
        chunk + ")";
    std::string out = luaL_dostring(L, code.c_str()) != 0 ? std::string("error:") + lua_tostring(L, -1)
                                                          : std::string(lua_tostring(L, -1));
    lua_settop(L, top);
    return out;
}

// The Lua snippets the tests run: a chunk, an expression's value, a chunk's error text or its results.
#pragma once

#include <gtest/gtest.h>
#include <lua.hpp>

#include <string>

// The message on top of the stack; an error object need not be text.
inline std::string luaTopText(lua_State* L) {
    const char* text = lua_tostring(L, -1);
    return text ? text : "<non-text>";
}

// A failure names the Lua error and the chunk, and the test goes on.
inline void luaRun(lua_State* L, const std::string& code) {
    const int top = lua_gettop(L);
    if (luaL_dostring(L, code.c_str()) != 0)
        ADD_FAILURE() << "Lua error: " << luaTopText(L) << "\nin: " << code;
    lua_settop(L, top);
}

// Pushes the expression's value, for a test that reads it from C++; on a failure nil, and false.
inline bool luaPush(lua_State* L, const std::string& expr) {
    const std::string code = "return " + expr;
    if (luaL_loadstring(L, code.c_str()) == 0 && lua_pcall(L, 0, 1, 0) == 0) return true;
    ADD_FAILURE() << "Lua error: " << luaTopText(L) << "\nin: " << code;
    lua_pop(L, 1);
    lua_pushnil(L);
    return false;
}

// tostring of the expression, or "<error: message>".
inline std::string luaEval(lua_State* L, const std::string& expr) {
    const int top = lua_gettop(L);
    const std::string code = "return tostring(" + expr + ")";
    std::string out;
    if (luaL_dostring(L, code.c_str()) != 0)
        out = "<error: " + luaTopText(L) + ">";
    else
        out = lua_tostring(L, -1) ? lua_tostring(L, -1) : "<nil>";
    lua_settop(L, top);
    return out;
}

// Without the position of the calling line that Lua puts in front, so the text is the callee's alone;
// "<no error>" when the chunk ran through.
inline std::string luaErrorOf(lua_State* L, const std::string& code) {
    const int top = lua_gettop(L);
    std::string out = "<no error>";
    if (luaL_dostring(L, code.c_str()) != 0) out = luaTopText(L);
    lua_settop(L, top);
    const std::string position = "\"]:1: ";
    const size_t at = out.find(position);
    if (out.rfind("[string \"", 0) == 0 && at != std::string::npos) out.erase(0, at + position.size());
    return out;
}

// "n:v1,v2,..." (tostring of each result), or "error:<message>": a call's count of results shows too.
inline std::string luaResults(lua_State* L, const std::string& chunk) {
    const int top = lua_gettop(L);
    const std::string code =
        "return (function(...) local n = select('#', ...); local t = {} "
        "for i = 1, n do t[i] = tostring((select(i, ...))) end "
        "return n .. ':' .. table.concat(t, ',') end)(" +
        chunk + ")";
    std::string out = luaL_dostring(L, code.c_str()) != 0 ? "error:" + luaTopText(L) : luaTopText(L);
    lua_settop(L, top);
    return out;
}

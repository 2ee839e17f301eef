// The lists the tests' Lua handlers append what they saw to (the global `log` most often), read as one text
// from C++ or from Lua.
#pragma once

#include <lua.hpp>

#include <string>

// The entries of the list at `index` joined by `separator`: texts and numbers as table.concat gives them,
// any other entry as "<its type>"; "<no list>" when the value there is no table.
inline std::string joinLuaList(lua_State* L, int index, const std::string& separator) {
    if (!lua_istable(L, index)) return "<no list>";
    const int list = index < 0 ? lua_gettop(L) + 1 + index : index;
    std::string text;
    const int count = static_cast<int>(lua_objlen(L, list));
    for (int i = 1; i <= count; ++i) {
        lua_rawgeti(L, list, i);
        size_t length = 0;
        const char* entry = lua_isstring(L, -1) ? lua_tolstring(L, -1, &length) : nullptr;
        if (i > 1) text += separator;
        text += entry ? std::string(entry, length) : std::string("<") + luaL_typename(L, -1) + ">";
        lua_pop(L, 1);
    }
    return text;
}

// The global list `log` joined by `separator`; with `restart`, `log` is a new empty list afterwards.
inline std::string readLuaLog(lua_State* L, const std::string& separator, bool restart = false) {
    lua_getglobal(L, "log");
    const std::string text = joinLuaList(L, -1, separator);
    lua_pop(L, 1);
    if (restart) {
        lua_newtable(L);
        lua_setglobal(L, "log");
    }
    return text;
}

// Lua's `joined(list [, separator])`: the list's entries joined by the separator, "|" unless given.
inline int luaJoined(lua_State* L) {
    const std::string separator = luaL_optstring(L, 2, "|");
    const std::string text = joinLuaList(L, 1, separator);
    lua_pushlstring(L, text.data(), text.size());
    return 1;
}

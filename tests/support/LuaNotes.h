// note(name) for scripts: calls counted by name in C++, so a test sees what ran in a Lua state that is gone.
#pragma once

#include <lua.hpp>

#include <map>
#include <string>

inline std::map<std::string, int>& notes() {
    static std::map<std::string, int> counts;
    return counts;
}

// Registered as the Lua global note.
inline int note(lua_State* L) {
    ++notes()[luaL_checkstring(L, 1)];
    return 0;
}

inline int noted(const std::string& name) {
    const auto it = notes().find(name);
    return it == notes().end() ? 0 : it->second;
}

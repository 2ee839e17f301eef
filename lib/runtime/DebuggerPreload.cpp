// package.preload entries of the development runtime: the debugger module built into the library.
#include "DebuggerPreload.h"

#include "EmbeddedFiles.h"

#include "base/Log.h"

#include <lua.hpp>

namespace {

// Each row pairs a module name with the C function whose result goes into package.preload under
// that name.
struct PreloadEntry {
    const char* name;
    lua_CFunction loader;
};

const PreloadEntry kPreloads[] = {
    {"debugger", loadDebuggerChunk},
};

}  // namespace

// Both paths push exactly one value, the error text or what luaL_loadbuffer leaves (the chunk or
// its error message), so the caller tests the top with lua_isfunction.
int loadDebuggerChunk(lua_State* L) {
    const EmbeddedFile* file = findEmbeddedFile("debugger.lua");
    if (!file) {
        lua_pushstring(L, "the debugger module is not built in");
        return 1;
    }
    luaL_loadbuffer(L, reinterpret_cast<const char*>(file->data), file->size, "debugger");
    return 1;
}

void registerDebuggerPreload(lua_State* L) {
    // The saved top lets every exit drop package and preload again.
    const int top = lua_gettop(L);
    lua_getglobal(L, "package");
    if (!lua_istable(L, -1)) {
        cocos2d::log("debugger preload: there is no package table");
        lua_settop(L, top);
        return;
    }
    lua_getfield(L, -1, "preload");
    if (!lua_istable(L, -1)) {
        cocos2d::log("debugger preload: there is no package.preload table");
        lua_settop(L, top);
        return;
    }
    for (const PreloadEntry& entry : kPreloads) {
        entry.loader(L);
        if (lua_isfunction(L, -1)) {
            // setfield pops the function, leaving preload on top for the next row.
            lua_setfield(L, -2, entry.name);
        } else {
            cocos2d::log("debugger preload: module %s not offered: %s", entry.name,
                         lua_isstring(L, -1) ? lua_tostring(L, -1) : "no function");
            lua_pop(L, 1);
        }
    }
    lua_settop(L, top);
}

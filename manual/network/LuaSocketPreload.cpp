// LuaSocket for require: its native openers and its Lua modules, built into the program, as preload entries.
#include "NetworkModule.h"

#include "LuaSocketSources.h"

#include <lua.hpp>

#include <string>

// LuaSocket's header cannot be included; its two openers are plain C functions.
extern "C" {
int luaopen_socket_core(lua_State* L);
int luaopen_mime_core(lua_State* L);
}

namespace manual {

namespace {

// Compiles the embedded module when it is first required and runs it with its name, as a file loader would.
int loadEmbeddedModule(lua_State* L) {
    const auto* module = static_cast<const EmbeddedLuaModule*>(lua_touserdata(L, lua_upvalueindex(1)));
    const std::string chunkName = std::string("@") + module->path;
    if (luaL_loadbuffer(L, module->source, module->size, chunkName.c_str()) != 0) return lua_error(L);
    lua_pushstring(L, module->name);
    lua_call(L, 1, 1);
    return 1;
}

}  // namespace

void preloadLuaSocketModules(lua_State* L) {
    static const luaL_Reg kNativeModules[] = {
        {"socket.core", luaopen_socket_core},
        {"mime.core", luaopen_mime_core},
        {nullptr, nullptr},
    };
    lua_getglobal(L, "package");
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        return;
    }
    lua_getfield(L, -1, "preload");
    if (!lua_istable(L, -1)) {
        lua_pop(L, 2);
        return;
    }
    for (const luaL_Reg* m = kNativeModules; m->name; ++m) {
        lua_pushcfunction(L, m->func);
        lua_setfield(L, -2, m->name);
    }
    for (size_t i = 0; i < kLuaSocketModuleCount; ++i) {
        lua_pushlightuserdata(L, const_cast<EmbeddedLuaModule*>(&kLuaSocketModules[i]));
        lua_pushcclosure(L, loadEmbeddedModule, 1);
        lua_setfield(L, -2, kLuaSocketModules[i].name);
    }
    lua_pop(L, 2);
}

}  // namespace manual

// LuaSocket's Lua modules as built into the program from the installed files (generated at build time).
#pragma once

#include <cstddef>

namespace manual {

struct EmbeddedLuaModule {
    const char* name;    // the require name, "socket.http"
    const char* path;    // the file it came from, relative to the Lua module folder
    const char* source;  // the file's bytes
    size_t size;
};

extern const EmbeddedLuaModule kLuaSocketModules[];
extern const size_t kLuaSocketModuleCount;

}  // namespace manual

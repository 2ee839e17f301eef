// The loader entry used for decrypted chunks.
#pragma once

#include <cstddef>

struct lua_State;

// Compiles exactly `size` bytes as a chunk named `name`, like luaL_loadbuffer: 0 and the function pushed, or
// the loader's error status and its message pushed.
int luaL_loadbufferen(lua_State* L, const char* buff, size_t size, const char* name);

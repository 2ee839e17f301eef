// Decrypted chunks compile through the plain buffer loader, so they behave exactly like their plain text.
#include "LuaLoadBuffer.h"

#include <lua.hpp>

int luaL_loadbufferen(lua_State* L, const char* buff, size_t size, const char* name) {
    return luaL_loadbuffer(L, buff, size, name);
}

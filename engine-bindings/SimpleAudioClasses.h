// The generated-style registration of the simple audio module: "cc.SimpleAudioEngine".
#pragma once

#include <lua.hpp>

// The class row with its plain methods; only when the globals are a table, as the module's entry requires. 0.
int registerSimpleAudioGeneratedClasses(lua_State* L);

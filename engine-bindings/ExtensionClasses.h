// The generated-style registration of the extension module.
#pragma once

struct lua_State;

int registerExtensionGeneratedClasses(lua_State* L);

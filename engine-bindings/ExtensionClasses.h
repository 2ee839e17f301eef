// The generated-style registrations of the extension and studio modules.
#pragma once

struct lua_State;

int registerExtensionGeneratedClasses(lua_State* L);

// The generated-style registration of the studio module: armatures, timelines and the layout loader.
#pragma once

struct lua_State;

// Registers nothing unless the globals are a table, as the module's entry requires.
int registerCocoStudioGeneratedClasses(lua_State* L);

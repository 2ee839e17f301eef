// The generated-style registration of the builder module: the reader and its animation manager.
#pragma once

struct lua_State;

// Registers nothing unless the globals are a table, as the module's entry requires.
int registerCocosBuilderGeneratedClasses(lua_State* L);

// The generated-style registration of the core module "cc".
#pragma once

struct lua_State;

// Runs in every Lua start before the hand-written core installers; 0.
int registerCoreGeneratedClasses(lua_State* L);

// The generated-style registration of the experimental module "ccexp" (the experimental tile map).
#pragma once

struct lua_State;

// Runs in every Lua start before the hand-written experimental methods; 0.
int registerExperimentalGeneratedClasses(lua_State* L);

// The generated-style registration of the 2D physics classes, with the scene's and node's physics methods.
#pragma once

struct lua_State;

// Runs in every Lua start after the core registrations and before the hand-written physics methods; 0.
int registerPhysicsGeneratedClasses(lua_State* L);

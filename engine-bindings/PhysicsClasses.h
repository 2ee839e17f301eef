// The generated-style registration of the 2D physics classes, with the scene's and node's physics methods.
#pragma once

#include <lua.hpp>

// Body motion and shape material methods, added to cc.PhysicsBody and cc.PhysicsShape with the rows.
extern const luaL_Reg kPhysicsBodyMotionMethods[];
extern const luaL_Reg kPhysicsShapeMaterialMethods[];

// Runs in every Lua start after the core registrations and before the hand-written physics methods; 0.
int registerPhysicsGeneratedClasses(lua_State* L);

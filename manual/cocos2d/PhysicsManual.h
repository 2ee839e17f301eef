// The entry point of the 2D physics classes' hand-written bindings.
#pragma once

struct lua_State;

namespace manual {

// Adds the hand-written methods and constants to the physics class tables (each group only when its class
// table exists) and declares the global PHYSICS_INFINITY; 0. Nothing for a null state.
int registerPhysicsManualMethods(lua_State* L);

}  // namespace manual

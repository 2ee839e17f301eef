// The entry points of the core module's hand-written bindings.
#pragma once

struct lua_State;

namespace manual {

// Each takes the Lua state, returns 0 and does nothing for a null state.
// Adds the hand-written methods to the generated class tables, class by class in a fixed order.
int registerCoreManualMethods(lua_State* L);
// The module "cc.utils".
int registerUtilsModule(lua_State* L);
// The global matrix and vector functions.
int registerMathFunctions(lua_State* L);

}  // namespace manual

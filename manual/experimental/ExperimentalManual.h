// The entry point of the experimental module's hand-written bindings.
#pragma once

struct lua_State;

namespace manual {

// Adds getTileGIDAt to "ccexp.TMXLayer" when that class table exists; 0.
int registerExperimentalManualMethods(lua_State* L);

}  // namespace manual

// The hand-written methods of the skeleton animation module "sp".
#pragma once

struct lua_State;

namespace manual {

// Adds the hand-written functions of "sp.SkeletonAnimation" and maps the scripts' skeleton node to that
// class; only when the globals are a table, as the module's entry requires. 0.
int registerSpineManual(lua_State* L);

}  // namespace manual

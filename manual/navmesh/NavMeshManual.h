// The hand-written part of the navigation-mesh module: cc.NavMeshAgent:move with its progress callback.
#pragma once

#include <lua.hpp>

namespace manual {

// The module entry: when the global _G is a table, adds move to cc.NavMeshAgent. 1.
int registerNavMeshModule(lua_State* L);

}  // namespace manual

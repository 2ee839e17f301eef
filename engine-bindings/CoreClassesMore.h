// Further classes and plain methods of the core module "cc": the action classes of the list, point-list and
// camera constructors.
#pragma once

struct lua_State;

// Runs right after the core rows; 0.
int registerCoreClassesMore(lua_State* L);

// The action classes of the core module "cc" that scripts build through the list, point-list and camera
// constructors, and the plain methods that run actions.
#pragma once

struct lua_State;

// Runs right after the core rows; 0.
int registerActionClasses(lua_State* L);

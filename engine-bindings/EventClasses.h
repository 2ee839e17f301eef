// Plain methods of the core module "cc" for event dispatch: adding and removing listeners, dispatching
// events, custom events, and ending the director from scripts.
#pragma once

struct lua_State;

// Adds the methods to the class tables the core rows made; runs after them. 0.
int registerEventClasses(lua_State* L);

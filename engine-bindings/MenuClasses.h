// The menu, menu item and layer multiplex classes of the core module "cc".
#pragma once

struct lua_State;

// Runs after the core rows (its bases are cc.Layer and cc.MenuItem); 0.
int registerMenuClasses(lua_State* L);

// The class "cc.ComponentLua" of the core module "cc", with cc.Node's component methods.
#pragma once

struct lua_State;

// Runs after the core rows (its base "cc.Component" comes from them); 0.
int registerComponentLuaClasses(lua_State* L);

// The Lua library hv (the host: main scene, Lua restart, payment, version, store flag) and its registration.
#pragma once

struct lua_State;

// Registers the library "hv" and the class "cs.Socket"; leaves the library table on the stack and returns 1.
// Once per Lua state.
int luaopen_hv(lua_State* L);

// The Lua class cs.Socket, through which the scripts make and use game-server connections.
#pragma once

struct lua_State;

// Declares the user type "cs.Socket" (base "cc.Ref", never collected by Lua) with its methods, and maps the
// connection class and the short name "Socket" to it. Leaves the stack as it was; 0.
int lua_register_cs_Socket(lua_State* L);

// Closes and frees every socket the scripts made, pending deletions included, without calling any script.
// The Lua restart calls it after it has dropped the timers and before it closes the old state.
void CloseLuaSocketsForRestart();

// The scripts' remote debugger module ("debugger"), offered through package.preload.
#pragma once

struct lua_State;

// Compiles the built-in debugger module (chunk name "debugger") and leaves the result on the stack: the
// compiled function, or the error message when it does not compile. Always 1.
int loadDebuggerChunk(lua_State* L);

// Puts the module's loader in package.preload["debugger"], so require "debugger" runs it. A loader that
// leaves anything but a function stores nothing and is logged. The stack is left as found.
void registerDebuggerPreload(lua_State* L);

// Calls of Lua global functions by name from native code, always protected and stack-neutral.
#pragma once

// Calls the Lua global function name() in the current engine's state, protected; true when it ran without
// error. The Lua stack is left as it was found.
bool CallLuaGlobalFunction(const char* name);
// The same for playSound(name), playMusic(name, loop) and stopMusic(flag).
bool LuaPlaySound(const char* name);
bool LuaPlayMusic(const char* name, bool loop);
void LuaStopMusic(bool flag);

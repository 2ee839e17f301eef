// The generated-style registration of the audio engine module: "ccexp.AudioEngine" and "ccexp.AudioProfile".
#pragma once

#include <lua.hpp>

// The class rows with their plain methods; only when the globals are a table, as the module's entry
// requires. 0.
int registerAudioEngineGeneratedClasses(lua_State* L);

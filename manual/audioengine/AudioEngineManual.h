// The hand-written additions of the audio engine module: the profile's properties and the finish callback.
#pragma once

struct lua_State;

namespace manual {

// Adds `name`, `maxInstances` and `minDelay` to "ccexp.AudioProfile" and `setFinishCallback` to
// "ccexp.AudioEngine" (each only when its class table exists); only when the globals are a table, as the
// module's entry requires. 0.
int registerAudioEngineManual(lua_State* L);

}  // namespace manual

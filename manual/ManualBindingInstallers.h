// Puts the hand-written bindings into the Lua start's installer slots.
#pragma once

namespace manual {

// Called once by the program and the test hosts before the first Lua start, next to
// bindings::registerEngineBindingInstallers().
void registerManualBindingInstallers();

}  // namespace manual

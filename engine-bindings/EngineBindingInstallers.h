// Puts the generated-style registrations into the Lua start's installer slots.
#pragma once

namespace bindings {

// Called once by the program and the test hosts, before the first Lua start (the hand-written bindings fill
// their own slots the same way).
void registerEngineBindingInstallers();

}  // namespace bindings

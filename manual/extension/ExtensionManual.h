// The hand-written methods of the extension module: Lua handlers for control events, scroll and table views,
// assets managers, and the particle pool of 3D particle systems.
#pragma once

struct lua_State;

namespace manual {

// Adds every hand-written method, class by class in a fixed order, when the globals are a table. 0.
int registerExtensionManual(lua_State* L);

// Single steps of the above, each adding the methods of one class.
void registerAssetsManagerManual(lua_State* L);
void registerEventListenerAssetsManagerExManual(lua_State* L);
void registerParticleSystem3DManual(lua_State* L);
void registerParticlePoolManual(lua_State* L);

}  // namespace manual

// The method tables the extension module's installer adds, one per class.
#pragma once

#include <lua.hpp>

namespace manual {

extern const luaL_Reg kControlManualMethods[];
extern const luaL_Reg kAssetsManagerManualMethods[];
extern const luaL_Reg kScrollViewManualMethods[];
extern const luaL_Reg kTableViewManualMethods[];
extern const luaL_Reg kEventListenerAssetsManagerExManualMethods[];
extern const luaL_Reg kParticleSystem3DManualMethods[];
extern const luaL_Reg kParticlePoolManualMethods[];

// The handler type for a kind counted from `base`; false (and no type) when the sum leaves the int range.
bool handlerTypeFor(int base, double kind, int* type);

}  // namespace manual

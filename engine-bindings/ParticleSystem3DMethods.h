// The plain methods of cc.ParticleSystem3D: making one, running it, its quota and its emitter.
#pragma once

#include <lua.hpp>

namespace bindings {

extern const luaL_Reg kParticleSystem3DMethods[];

}  // namespace bindings

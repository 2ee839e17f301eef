// cc.Node's plain methods of its look and place: visibility, scale, rotation, opacity, colour, z order, child
// look-up by tag, coordinate conversion and stopping single actions.
#pragma once

#include <lua.hpp>

namespace bindings {

extern const luaL_Reg kNodeLookMethods[];

}  // namespace bindings

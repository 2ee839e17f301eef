// cc.Node's plain getters of its transform, its actions and its shader program.
#pragma once

#include <lua.hpp>

namespace bindings {

extern const luaL_Reg kNodeGetterMethods[];

}  // namespace bindings

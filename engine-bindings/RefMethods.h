// cc.Ref's reference counting from scripts: retain, release, getReferenceCount.
#pragma once

#include <lua.hpp>

namespace bindings {

extern const luaL_Reg kRefMethods[];

}  // namespace bindings

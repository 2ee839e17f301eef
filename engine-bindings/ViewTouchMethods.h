// cc.GLView's touch entry points: a script hands the view touches as the window system would.
#pragma once

#include <lua.hpp>

namespace bindings {

extern const luaL_Reg kGLViewTouchMethods[];

}  // namespace bindings

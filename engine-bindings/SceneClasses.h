// Class rows of cameras, the console, the view, the application and user defaults; the Director's scene
// switches.
#pragma once

#include <lua.hpp>

int registerSceneClasses(lua_State* L);

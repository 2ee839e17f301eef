// The method lists the core module's installers add for files, the console, the application, cameras,
// scenes, views, sprites, labels, polygons and tile maps.
#pragma once

#include <lua.hpp>

namespace manual {

// Null-terminated lists, each in registration order.
extern const luaL_Reg kSceneManualMethods[];
extern const luaL_Reg kFileUtilsManualMethods[];
extern const luaL_Reg kUserDefaultManualMethods[];
extern const luaL_Reg kConsoleManualMethods[];
extern const luaL_Reg kOrbitCameraManualMethods[];
extern const luaL_Reg kApplicationManualMethods[];
extern const luaL_Reg kGLViewManualMethods[];
extern const luaL_Reg kCameraManualMethods[];

}  // namespace manual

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
extern const luaL_Reg kSpriteManualMethods[];
extern const luaL_Reg kSpriteBatchNodeManualMethods[];
extern const luaL_Reg kLabelManualMethods[];
extern const luaL_Reg kTMXTiledMapManualMethods[];
extern const luaL_Reg kTMXLayerManualMethods[];
extern const luaL_Reg kPropertiesManualMethods[];
extern const luaL_Reg kAutoPolygonManualMethods[];

// Collectors of the classes whose objects the bindings allocate outside reference counting.
int collectProperties(lua_State* L);
int collectAutoPolygon(lua_State* L);
int collectPolygonInfo(lua_State* L);
// The fields rect and filename of cc.PolygonInfo, added to the class table on top of the stack.
void addPolygonInfoFields(lua_State* L);

}  // namespace manual

// The plain methods of the extension module's classes (controls, scroll and table views, assets managers).
#pragma once

#include <lua.hpp>

namespace bindings {

extern const luaL_Reg kControlMethods[];
extern const luaL_Reg kControlButtonMethods[];
extern const luaL_Reg kScrollViewMethods[];
extern const luaL_Reg kTableViewMethods[];
extern const luaL_Reg kTableViewCellMethods[];
extern const luaL_Reg kAssetsManagerMethods[];
extern const luaL_Reg kAssetsManagerExMethods[];
extern const luaL_Reg kManifestMethods[];
extern const luaL_Reg kEventAssetsManagerExMethods[];

}  // namespace bindings

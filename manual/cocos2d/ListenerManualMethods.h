// The method lists the listener installers add to the generated listener class tables.
#pragma once

#include <lua.hpp>

namespace manual {

// Null-terminated, in registration order.
extern const luaL_Reg kEventListenerKeyboardManualMethods[];
extern const luaL_Reg kEventListenerTouchOneByOneManualMethods[];
extern const luaL_Reg kEventListenerTouchAllAtOnceManualMethods[];
extern const luaL_Reg kEventListenerMouseManualMethods[];
extern const luaL_Reg kEventListenerCustomManualMethods[];
extern const luaL_Reg kEventListenerAccelerationManualMethods[];

}  // namespace manual

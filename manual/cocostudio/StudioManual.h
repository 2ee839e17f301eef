// The hand-written half of the studio module: armature and timeline callbacks, the layout loader's Lua
// functions and the custom widget reader class.
#pragma once

#include <lua.hpp>

namespace manual {

// The module entry's part after the generated classes: the armature and timeline methods, cc.CSLoader's
// createTimeline and createNode, and the class ccs.CustomGUIReader; only when the globals are a table. 1.
int registerCocoStudioManual(lua_State* L);

extern const luaL_Reg kArmatureAnimationManualMethods[];
extern const luaL_Reg kArmatureDataManagerManualMethods[];
extern const luaL_Reg kBoneManualMethods[];
extern const luaL_Reg kActionTimelineCacheManualMethods[];
extern const luaL_Reg kActionTimelineManualMethods[];
extern const luaL_Reg kCSLoaderManualMethods[];

// Declares ccs.CustomGUIReader with its create function and its type-name entries.
void registerCustomGUIReaderClass(lua_State* L);

}  // namespace manual

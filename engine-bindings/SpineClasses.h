// The generated-style registration of the skeleton animation module "sp".
#pragma once

#include <lua.hpp>

// The class rows of "sp.SkeletonRenderer" and "sp.SkeletonAnimation" with their plain methods; only when the
// globals are a table, as the module's entry requires. 0.
int registerSpineGeneratedClasses(lua_State* L);

// The generated blend-function-table form of `sp.SkeletonRenderer:setBlendFunc`; the hand-written two-number
// form falls back to it.
int lua_cocos2dx_spine_SkeletonRenderer_setBlendFunc(lua_State* L);

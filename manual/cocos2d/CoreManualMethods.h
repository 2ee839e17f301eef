// The method lists the core module's installers add to the generated class tables.
#pragma once

#include <lua.hpp>

namespace manual {

// Null-terminated lists, each in registration order.
extern const luaL_Reg kNodeManualMethods[];
extern const luaL_Reg kSchedulerManualMethods[];
extern const luaL_Reg kSequenceManualMethods[];
extern const luaL_Reg kCallFuncManualMethods[];
extern const luaL_Reg kSpawnManualMethods[];
extern const luaL_Reg kCardinalSplineByManualMethods[];
extern const luaL_Reg kCatmullRomByManualMethods[];
extern const luaL_Reg kCatmullRomToManualMethods[];
extern const luaL_Reg kBezierByManualMethods[];
extern const luaL_Reg kBezierToManualMethods[];
extern const luaL_Reg kActionCameraManualMethods[];
extern const luaL_Reg kGridActionManualMethods[];
extern const luaL_Reg kLayerManualMethods[];
extern const luaL_Reg kMenuItemManualMethods[];
extern const luaL_Reg kMenuItemImageManualMethods[];
extern const luaL_Reg kMenuItemLabelManualMethods[];
extern const luaL_Reg kMenuItemFontManualMethods[];
extern const luaL_Reg kMenuItemSpriteManualMethods[];
extern const luaL_Reg kMenuItemToggleManualMethods[];
extern const luaL_Reg kMenuManualMethods[];
extern const luaL_Reg kLayerMultiplexManualMethods[];
extern const luaL_Reg kGLProgramManualMethods[];
extern const luaL_Reg kGLProgramStateManualMethods[];
extern const luaL_Reg kTexture2DManualMethods[];
extern const luaL_Reg kTextureCacheManualMethods[];
extern const luaL_Reg kDrawNodeManualMethods[];
extern const luaL_Reg kAtlasNodeManualMethods[];
extern const luaL_Reg kLayerColorManualMethods[];
extern const luaL_Reg kMotionStreakManualMethods[];
extern const luaL_Reg kParticleBatchNodeManualMethods[];
extern const luaL_Reg kParticleSystemManualMethods[];
// Only setBlendFunc of the sprite classes; their other methods have lists of their own.
extern const luaL_Reg kSpriteBlendManualMethods[];
extern const luaL_Reg kSpriteBatchNodeBlendManualMethods[];

}  // namespace manual

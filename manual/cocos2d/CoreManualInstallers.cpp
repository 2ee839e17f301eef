// The core module's installers: one per class, run in a fixed order, each adding its methods to the class
// table that the generated registration made.
#include "CoreManual.h"
#include "CoreManualMethods.h"
#include "ListenerManualMethods.h"
#include "ManualSupport.h"

#include <cstddef>

namespace manual {

namespace {

// A class's hand-written additions; null methods add nothing (yet). A collector goes under ".collector" for
// the classes whose objects the bindings allocate outside reference counting.
struct Installer {
    const char* className;
    const luaL_Reg* methods;
    lua_CFunction collector;
};

// The order matters: a later entry under the same name replaces an earlier one.
const Installer kInstallers[] = {
    {"cc.Node", kNodeManualMethods, nullptr},
    {"cc.Scene", nullptr, nullptr},
    {"cc.Layer", kLayerManualMethods, nullptr},
    {"cc.MenuItem", kMenuItemManualMethods, nullptr},
    {"cc.MenuItemImage", kMenuItemImageManualMethods, nullptr},
    {"cc.MenuItemLabel", kMenuItemLabelManualMethods, nullptr},
    {"cc.MenuItemFont", kMenuItemFontManualMethods, nullptr},
    {"cc.MenuItemSprite", kMenuItemSpriteManualMethods, nullptr},
    {"cc.MenuItemToggle", kMenuItemToggleManualMethods, nullptr},
    {"cc.Menu", kMenuManualMethods, nullptr},
    {"cc.Scheduler", kSchedulerManualMethods, nullptr},
    {"cc.Sequence", kSequenceManualMethods, nullptr},
    {"cc.CallFunc", kCallFuncManualMethods, nullptr},
    {"cc.Spawn", kSpawnManualMethods, nullptr},
    {"cc.CardinalSplineBy", kCardinalSplineByManualMethods, nullptr},
    {"cc.CatmullRomBy", kCatmullRomByManualMethods, nullptr},
    {"cc.CatmullRomTo", kCatmullRomToManualMethods, nullptr},
    {"cc.BezierBy", kBezierByManualMethods, nullptr},
    {"cc.BezierTo", kBezierToManualMethods, nullptr},
    {"cc.DrawNode", kDrawNodeManualMethods, nullptr},
    {"cc.Sprite", kSpriteBlendManualMethods, nullptr},
    {"cc.LayerColor", kLayerColorManualMethods, nullptr},
    {"cc.LayerMultiplex", kLayerMultiplexManualMethods, nullptr},
    {"cc.ParticleSystem", kParticleSystemManualMethods, nullptr},
    {"cc.FileUtils", nullptr, nullptr},
    {"cc.UserDefault", nullptr, nullptr},
    {"cc.GLProgram", kGLProgramManualMethods, nullptr},
    {"cc.Texture2D", kTexture2DManualMethods, nullptr},
    {"cc.SpriteBatchNode", kSpriteBatchNodeBlendManualMethods, nullptr},
    {"cc.EventListenerKeyboard", kEventListenerKeyboardManualMethods, nullptr},
    {"cc.EventListenerTouchOneByOne", kEventListenerTouchOneByOneManualMethods, nullptr},
    {"cc.EventListenerTouchAllAtOnce", kEventListenerTouchAllAtOnceManualMethods, nullptr},
    {"cc.EventListenerMouse", kEventListenerMouseManualMethods, nullptr},
    {"cc.EventListenerCustom", kEventListenerCustomManualMethods, nullptr},
    {"cc.EventListenerAcceleration", kEventListenerAccelerationManualMethods, nullptr},
    {"cc.ActionCamera", kActionCameraManualMethods, nullptr},
    {"cc.GridAction", kGridActionManualMethods, nullptr},
    {"cc.MotionStreak", kMotionStreakManualMethods, nullptr},
    {"cc.AtlasNode", kAtlasNodeManualMethods, nullptr},
    {"cc.ParticleBatchNode", kParticleBatchNodeManualMethods, nullptr},
    {"cc.Label", nullptr, nullptr},
    {"cc.TMXTiledMap", nullptr, nullptr},
    {"cc.Console", nullptr, nullptr},
    {"cc.GLProgramState", kGLProgramStateManualMethods, nullptr},
    {"cc.OrbitCamera", nullptr, nullptr},
    {"cc.TMXLayer", nullptr, nullptr},
    {"cc.Application", nullptr, nullptr},
    {"cc.TextureCache", kTextureCacheManualMethods, nullptr},
    {"cc.GLView", nullptr, nullptr},
    {"cc.Camera", nullptr, nullptr},
    {"cc.Properties", nullptr, nullptr},
    {"cc.AutoPolygon", nullptr, nullptr},
    {"cc.PolygonInfo", nullptr, nullptr},
};

static_assert(sizeof(kInstallers) / sizeof(kInstallers[0]) == 53,
              "one installer per class of the core module");

void install(lua_State* L, const Installer& installer) {
    addMethods(L, installer.className, installer.methods);
    if (!installer.collector) return;
    // A second, non-raw read of the same registry entry, as the collector's classes are registered.
    lua_getfield(L, LUA_REGISTRYINDEX, installer.className);
    if (lua_istable(L, -1)) {
        lua_pushstring(L, ".collector");
        lua_pushcclosure(L, installer.collector, 0);
        lua_rawset(L, -3);
    }
    lua_pop(L, 1);
}

}  // namespace

int registerCoreManualMethods(lua_State* L) {
    if (!L) return 0;
    for (const Installer& installer : kInstallers)
        install(L, installer);
    return 0;
}

}  // namespace manual

// The core module's installers: one per class, run in a fixed order, each adding its methods to the class
// table that the generated registration made.
#include "CoreManual.h"
#include "CoreManualMethods.h"
#include "ListenerManualMethods.h"
#include "ManualSupport.h"
#include "SceneManualMethods.h"

#include <cstddef>

namespace manual {

namespace {

// A class's hand-written additions; null methods add nothing (yet). A collector goes under ".collector" for
// the classes whose objects the bindings allocate outside reference counting; `fields` adds tolua++ fields
// to the class table it finds on top of the stack.
struct Installer {
    const char* className;
    const luaL_Reg* methods;
    lua_CFunction collector;
    void (*fields)(lua_State* L) = nullptr;
    // Added after `methods`, for the classes whose methods come from two binding units.
    const luaL_Reg* moreMethods = nullptr;
};

// The order matters: a later entry under the same name replaces an earlier one.
const Installer kInstallers[] = {
    {"cc.Node", kNodeManualMethods, nullptr},
    {"cc.Scene", kSceneManualMethods, nullptr},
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
    {"cc.Sprite", kSpriteBlendManualMethods, nullptr, nullptr, kSpriteManualMethods},
    {"cc.LayerColor", kLayerColorManualMethods, nullptr},
    {"cc.LayerMultiplex", kLayerMultiplexManualMethods, nullptr},
    {"cc.ParticleSystem", kParticleSystemManualMethods, nullptr},
    {"cc.FileUtils", kFileUtilsManualMethods, nullptr},
    {"cc.UserDefault", kUserDefaultManualMethods, nullptr},
    {"cc.GLProgram", kGLProgramManualMethods, nullptr},
    {"cc.Texture2D", kTexture2DManualMethods, nullptr},
    {"cc.SpriteBatchNode", kSpriteBatchNodeManualMethods, nullptr, nullptr,
     kSpriteBatchNodeBlendManualMethods},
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
    {"cc.Label", kLabelManualMethods, nullptr},
    {"cc.TMXTiledMap", kTMXTiledMapManualMethods, nullptr},
    {"cc.Console", kConsoleManualMethods, nullptr},
    {"cc.GLProgramState", kGLProgramStateManualMethods, nullptr},
    {"cc.OrbitCamera", kOrbitCameraManualMethods, nullptr},
    {"cc.TMXLayer", kTMXLayerManualMethods, nullptr},
    {"cc.Application", kApplicationManualMethods, nullptr},
    {"cc.TextureCache", kTextureCacheManualMethods, nullptr},
    {"cc.GLView", kGLViewManualMethods, nullptr},
    {"cc.Camera", kCameraManualMethods, nullptr},
    {"cc.Properties", kPropertiesManualMethods, collectProperties},
    {"cc.AutoPolygon", kAutoPolygonManualMethods, collectAutoPolygon},
    {"cc.PolygonInfo", nullptr, collectPolygonInfo, addPolygonInfoFields},
};

static_assert(sizeof(kInstallers) / sizeof(kInstallers[0]) == 53,
              "one installer per class of the core module");

void install(lua_State* L, const Installer& installer) {
    addMethods(L, installer.className, installer.methods);
    addMethods(L, installer.className, installer.moreMethods);
    if (installer.fields) {
        lua_pushstring(L, installer.className);
        lua_rawget(L, LUA_REGISTRYINDEX);
        if (lua_istable(L, -1)) installer.fields(L);
        lua_pop(L, 1);
    }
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

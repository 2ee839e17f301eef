// The physics classes' installers, in their fixed order, and the constants they declare.
#include "ManualSupport.h"
#include "PhysicsManual.h"
#include "PhysicsManualMethods.h"

#include "physics/PhysicsShape.h"
#include "physics/PhysicsWorld.h"

using namespace cocos2d;

namespace manual {

namespace {

struct Installer {
    const char* className;
    const luaL_Reg* methods;
};

// The order matters: a later entry under the same name replaces an earlier one.
const Installer kInstallers[] = {
    {"cc.PhysicsBody", kPhysicsBodyManualMethods},
    {"cc.PhysicsShape", kPhysicsShapeManualMethods},
    {"cc.PhysicsShapeBox", kPhysicsShapeBoxManualMethods},
    {"cc.PhysicsShapeEdgeBox", kPhysicsShapeEdgeBoxManualMethods},
    {"cc.PhysicsShapePolygon", kPhysicsShapePolygonManualMethods},
    {"cc.PhysicsShapeEdgePolygon", kPhysicsShapeEdgePolygonManualMethods},
    {"cc.PhysicsShapeEdgeChain", kPhysicsShapeEdgeChainManualMethods},
    {"cc.PhysicsWorld", kPhysicsWorldManualMethods},
    {"cc.EventListenerPhysicsContact", kEventListenerPhysicsContactManualMethods},
};

const struct {
    const char* name;
    int value;
} kDebugDrawConstants[] = {
    {"DEBUGDRAW_NONE", PhysicsWorld::DEBUGDRAW_NONE},
    {"DEBUGDRAW_SHAPE", PhysicsWorld::DEBUGDRAW_SHAPE},
    {"DEBUGDRAW_JOINT", PhysicsWorld::DEBUGDRAW_JOINT},
    {"DEBUGDRAW_CONTACT", PhysicsWorld::DEBUGDRAW_CONTACT},
    {"DEBUGDRAW_ALL", PhysicsWorld::DEBUGDRAW_ALL},
};

void addDebugDrawConstants(lua_State* L) {
    lua_pushstring(L, "cc.PhysicsWorld");
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (lua_istable(L, -1)) {
        for (const auto& constant : kDebugDrawConstants) {
            lua_pushstring(L, constant.name);
            lua_pushnumber(L, constant.value);
            lua_rawset(L, -3);
        }
    }
    lua_pop(L, 1);
}

}  // namespace

int registerPhysicsManualMethods(lua_State* L) {
    if (!L) return 0;
    for (const Installer& installer : kInstallers) {
        addMethods(L, installer.className, installer.methods);
        // The world's numbers follow its methods.
        if (installer.methods == kPhysicsWorldManualMethods) addDebugDrawConstants(L);
    }
    // The Lua start runs the installers with the global table as the one scripts see first.
    lua_pushnumber(L, PHYSICS_INFINITY);
    lua_setfield(L, LUA_GLOBALSINDEX, "PHYSICS_INFINITY");
    return 0;
}

}  // namespace manual

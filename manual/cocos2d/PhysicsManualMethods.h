// The method tables of the physics classes' hand-written bindings, and the pushes they share.
#pragma once

#include <lua.hpp>

namespace cocos2d {
struct PhysicsRayCastInfo;
class PhysicsWorld;
}  // namespace cocos2d

namespace manual {

extern const luaL_Reg kPhysicsBodyManualMethods[];
extern const luaL_Reg kPhysicsShapeManualMethods[];
extern const luaL_Reg kPhysicsShapeBoxManualMethods[];
extern const luaL_Reg kPhysicsShapeEdgeBoxManualMethods[];
extern const luaL_Reg kPhysicsShapePolygonManualMethods[];
extern const luaL_Reg kPhysicsShapeEdgePolygonManualMethods[];
extern const luaL_Reg kPhysicsShapeEdgeChainManualMethods[];
extern const luaL_Reg kPhysicsWorldManualMethods[];
extern const luaL_Reg kEventListenerPhysicsContactManualMethods[];

// A new table {shape, start, ended, contact, normal, fraction}; the shape as "cc.PhysicsShape" or nil.
void physicsRayCastInfoToLua(lua_State* L, const cocos2d::PhysicsRayCastInfo& info);

// The world as the Lua class of its run-time class ("cc.PhysicsWorld" by default). It goes through the
// reference tables, so a box kept after its scene went holds no world any more.
void pushPhysicsWorld(lua_State* L, cocos2d::PhysicsWorld* world);

}  // namespace manual

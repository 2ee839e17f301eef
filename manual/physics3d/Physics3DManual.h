// The hand-written part of the 3D physics module: creation from description tables, shapes from Lua tables,
// the world's ray cast and the objects' collision callbacks.
#pragma once

#include "physics3d/Physics3DObject.h"
#include "physics3d/Physics3DRigidBody.h"
#include "physics3d/Physics3DWorld.h"

#include <lua.hpp>

namespace manual {

// The module entry: when the global _G is a table, the installers of cc.PhysicsSprite3D,
// cc.Physics3DRigidBody, cc.Physics3DComponent, cc.Physics3DWorld, cc.Physics3DShape and cc.Physics3DObject,
// in that order. 1.
int registerPhysics3dModule(lua_State* L);

// A rigid-body description from a table (defaults for keys that are absent or of the wrong kind); false
// for anything but a table. The shape is only borrowed.
bool luaToPhysics3DRigidBodyDes(lua_State* L, int lo, cocos2d::Physics3DRigidBodyDes* out);
// The ray-cast record: a table's hitPosition, hitNormal and hitObj; anything else leaves it as it is.
void luaToPhysics3DHitResult(lua_State* L, int lo, cocos2d::Physics3DWorld::HitResult* out);
void physics3DHitResultToLua(lua_State* L, const cocos2d::Physics3DWorld::HitResult& result);
// {objA, objB, collisionPointList}: the list is nil without points.
void physics3DCollisionInfoToLua(lua_State* L, const cocos2d::Physics3DCollisionInfo& info);

}  // namespace manual

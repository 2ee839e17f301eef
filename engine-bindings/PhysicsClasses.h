// The generated-style registration of the 2D physics classes, with the scene's and node's physics methods.
#pragma once

#include <lua.hpp>

#include <vector>

namespace cocos2d {
class PhysicsJoint;
}

// Body motion and shape material methods, added to cc.PhysicsBody and cc.PhysicsShape with the rows.
extern const luaL_Reg kPhysicsBodyMotionMethods[];
extern const luaL_Reg kPhysicsShapeMaterialMethods[];

// Runs in every Lua start after the core registrations and before the hand-written physics methods; 0.
int registerPhysicsGeneratedClasses(lua_State* L);

// The joint rows, their construct functions and the world's joint methods; called by the function above.
int registerPhysicsJointClasses(lua_State* L);

// A joint as its kind's Lua type (nil for null), its box emptied when the joint is destroyed; and an array of
// them from 1, nulls skipped.
void pushPhysicsJoint(lua_State* L, cocos2d::PhysicsJoint* joint);
void pushPhysicsJoints(lua_State* L, const std::vector<cocos2d::PhysicsJoint*>& joints);

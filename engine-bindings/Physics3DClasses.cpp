// The 3D physics module's class rows and plain methods: worlds, shapes, bodies and their sprites.
#include "ThreeDClasses.h"

#include "BindingSupport.h"
#include "ClassRows.h"
#include "LuaBasicConversions.h"
#include "PlainMethods.h"

#include "physics3d/Physics3DComponent.h"
#include "physics3d/Physics3DObject.h"
#include "physics3d/Physics3DRigidBody.h"
#include "physics3d/Physics3DShape.h"
#include "physics3d/Physics3DWorld.h"
#include "physics3d/PhysicsSprite3D.h"

using namespace cocos2d;

using bindings::checkVec3;

namespace {

// --- cc.Physics3DWorld
// --------------------------------------------------------------------------------------

Physics3DWorld* worldSelf(lua_State* L, const char* fn) {
    // This is the shared receiver look-up for the world's methods. Each caller passes its own fn
    // so that a failure names that method.
    return bindings::self<Physics3DWorld>(L, "cc.Physics3DWorld", fn);
}

// This adds the object at index 2 to the world, taking it as cc.Physics3DObject, the class the
// rigid body's row names as its base.
int Physics3DWorld_addPhysics3DObject(lua_State* L) {
    const char* fn = "lua_cocos2dx_physics3d_Physics3DWorld_addPhysics3DObject";
    Physics3DWorld* self = worldSelf(L, fn);
    bindings::expectArgumentCount(L, "cc.Physics3DWorld:addPhysics3DObject", 1);
    // checkObject receives the same fn as the receiver check, so both kinds of failure report
    // under this method's name.
    self->addPhysics3DObject(bindings::checkObject<Physics3DObject>(L, 2, "cc.Physics3DObject", fn));
    return 0;
}

// This mirrors addPhysics3DObject with the same one-argument check and the same cc.Physics3DObject
// class name for the object.
int Physics3DWorld_removePhysics3DObject(lua_State* L) {
    const char* fn = "lua_cocos2dx_physics3d_Physics3DWorld_removePhysics3DObject";
    Physics3DWorld* self = worldSelf(L, fn);
    bindings::expectArgumentCount(L, "cc.Physics3DWorld:removePhysics3DObject", 1);
    self->removePhysics3DObject(bindings::checkObject<Physics3DObject>(L, 2, "cc.Physics3DObject", fn));
    return 0;
}

// This takes no arguments and clears the world in one engine call, rather than one
// removePhysics3DObject call per object.
int Physics3DWorld_removeAllPhysics3DObjects(lua_State* L) {
    Physics3DWorld* self = worldSelf(L, "lua_cocos2dx_physics3d_Physics3DWorld_removeAllPhysics3DObjects");
    bindings::expectArgumentCount(L, "cc.Physics3DWorld:removeAllPhysics3DObjects", 0);
    self->removeAllPhysics3DObjects();
    return 0;
}

int Physics3DWorld_setGravity(lua_State* L) {
    const char* fn = "lua_cocos2dx_physics3d_Physics3DWorld_setGravity";
    Physics3DWorld* self = worldSelf(L, fn);
    bindings::expectArgumentCount(L, "cc.Physics3DWorld:setGravity", 1);
    // The gravity vector at index 2 is read with checkVec3, the same reader the rigid-body setters
    // use.
    self->setGravity(checkVec3(L, 2, fn));
    return 0;
}

int Physics3DWorld_getGravity(lua_State* L) {
    Physics3DWorld* self = worldSelf(L, "lua_cocos2dx_physics3d_Physics3DWorld_getGravity");
    bindings::expectArgumentCount(L, "cc.Physics3DWorld:getGravity", 0);
    // The gravity comes back through vec3ToLua, the counterpart of checkVec3 in setGravity.
    vec3ToLua(L, self->getGravity());
    return 1;
}

// These are the world row's methods. Adding and removing take the objects described by the
// cc.Physics3DObject row.
const luaL_Reg kWorldMethods[] = {
    {"addPhysics3DObject", Physics3DWorld_addPhysics3DObject},
    {"removePhysics3DObject", Physics3DWorld_removePhysics3DObject},
    {"removeAllPhysics3DObjects", Physics3DWorld_removeAllPhysics3DObjects},
    {"setGravity", Physics3DWorld_setGravity},
    {"getGravity", Physics3DWorld_getGravity},
    {nullptr, nullptr},
};

// --- cc.Physics3DShape
// --------------------------------------------------------------------------------------

int Physics3DShape_createBox(lua_State* L) {
    // Shape creators need no receiver: the class table sits at index 1 and the one vector at index
    // 2, as in cc.Physics3DShape:createBox(v).
    const char* fn = "lua_cocos2dx_physics3d_Physics3DShape_createBox";
    bindings::expectArgumentCount(L, "cc.Physics3DShape:createBox", 1);
    objectToLua(L, "cc.Physics3DShape", Physics3DShape::createBox(checkVec3(L, 2, fn)));
    return 1;
}

// This is the same static form as createBox, with one float at index 2 instead of a vector.
int Physics3DShape_createSphere(lua_State* L) {
    const char* fn = "lua_cocos2dx_physics3d_Physics3DShape_createSphere";
    bindings::expectArgumentCount(L, "cc.Physics3DShape:createSphere", 1);
    float radius = bindings::checkFloat(L, 2, fn);
    objectToLua(L, "cc.Physics3DShape", Physics3DShape::createSphere(radius));
    return 1;
}

int Physics3DShape_getShapeType(lua_State* L) {
    auto* self = bindings::self<Physics3DShape>(L, "cc.Physics3DShape",
                                                "lua_cocos2dx_physics3d_Physics3DShape_getShapeType");
    bindings::expectArgumentCount(L, "cc.Physics3DShape:getShapeType", 0);
    // getShapeType returns an enum, and the cast to lua_Integer hands scripts its underlying
    // number.
    lua_pushinteger(L, static_cast<lua_Integer>(self->getShapeType()));
    return 1;
}

const luaL_Reg kShapeMethods[] = {
    {"createBox", Physics3DShape_createBox},
    {"createSphere", Physics3DShape_createSphere},
    {"getShapeType", Physics3DShape_getShapeType},
    {nullptr, nullptr},
};

// --- cc.Physics3DObject, cc.Physics3DRigidBody, cc.PhysicsSprite3D
// ----------------------------------------------------------

int Physics3DObject_getObjType(lua_State* L) {
    // getObjType is read the same way as getShapeType: the enum's underlying number is pushed as a
    // lua_Integer.
    auto* self = bindings::self<Physics3DObject>(L, "cc.Physics3DObject",
                                                 "lua_cocos2dx_physics3d_Physics3DObject_getObjType");
    bindings::expectArgumentCount(L, "cc.Physics3DObject:getObjType", 0);
    lua_pushinteger(L, static_cast<lua_Integer>(self->getObjType()));
    return 1;
}

int Physics3DObject_getWorldTransform(lua_State* L) {
    auto* self = bindings::self<Physics3DObject>(L, "cc.Physics3DObject",
                                                 "lua_cocos2dx_physics3d_Physics3DObject_getWorldTransform");
    bindings::expectArgumentCount(L, "cc.Physics3DObject:getWorldTransform", 0);
    // mat4ToLua turns the world transform into one Lua value, the same converter Node's
    // getNodeToParentTransform getter uses.
    mat4ToLua(L, self->getWorldTransform());
    return 1;
}

// These are the methods of the cc.Physics3DObject row, the base that cc.Physics3DRigidBody names
// in kPhysics3DRows.
const luaL_Reg kObjectMethods[] = {
    {"getObjType", Physics3DObject_getObjType},
    {"getWorldTransform", Physics3DObject_getWorldTransform},
    {nullptr, nullptr},
};

int Physics3DRigidBody_getMass(lua_State* L) {
    auto* self = bindings::self<Physics3DRigidBody>(L, "cc.Physics3DRigidBody",
                                                    "lua_cocos2dx_physics3d_Physics3DRigidBody_getMass");
    bindings::expectArgumentCount(L, "cc.Physics3DRigidBody:getMass", 0);
    // The mass goes out through lua_pushnumber, as a lua_Number.
    lua_pushnumber(L, self->getMass());
    return 1;
}

int Physics3DRigidBody_getShape(lua_State* L) {
    auto* self = bindings::self<Physics3DRigidBody>(L, "cc.Physics3DRigidBody",
                                                    "lua_cocos2dx_physics3d_Physics3DRigidBody_getShape");
    bindings::expectArgumentCount(L, "cc.Physics3DRigidBody:getShape", 0);
    // The shape is pushed under cc.Physics3DShape, the class whose row carries createBox,
    // createSphere and getShapeType.
    objectToLua(L, "cc.Physics3DShape", self->getShape());
    return 1;
}

// The vector getters and setters of a rigid body: velocities, forces, impulses and torques.
PLAIN_GETTER(physics3d_Physics3DRigidBody, Physics3DRigidBody, "cc.Physics3DRigidBody", getLinearVelocity,
             vec3ToLua)
PLAIN_SETTER(physics3d_Physics3DRigidBody, Physics3DRigidBody, "cc.Physics3DRigidBody", setLinearVelocity,
             checkVec3)
PLAIN_GETTER(physics3d_Physics3DRigidBody, Physics3DRigidBody, "cc.Physics3DRigidBody", getAngularVelocity,
             vec3ToLua)
PLAIN_SETTER(physics3d_Physics3DRigidBody, Physics3DRigidBody, "cc.Physics3DRigidBody", setAngularVelocity,
             checkVec3)
PLAIN_SETTER(physics3d_Physics3DRigidBody, Physics3DRigidBody, "cc.Physics3DRigidBody", applyCentralForce,
             checkVec3)
PLAIN_SETTER(physics3d_Physics3DRigidBody, Physics3DRigidBody, "cc.Physics3DRigidBody", applyCentralImpulse,
             checkVec3)
PLAIN_SETTER(physics3d_Physics3DRigidBody, Physics3DRigidBody, "cc.Physics3DRigidBody", applyTorque,
             checkVec3)
PLAIN_SETTER(physics3d_Physics3DRigidBody, Physics3DRigidBody, "cc.Physics3DRigidBody", applyTorqueImpulse,
             checkVec3)

// A force or an impulse and the point it acts on.
template <void (Physics3DRigidBody::*Apply)(const Vec3&, const Vec3&)>
int applyAt(lua_State* L, const char* count, const char* fn) {
    // This is the shared body of applyForce and applyImpulse. Apply is fixed at compile time, so
    // each instantiation is its own plain function.
    auto* self = bindings::self<Physics3DRigidBody>(L, "cc.Physics3DRigidBody", fn);
    // count is the label handed to expectArgumentCount. Exactly two vectors must follow the
    // receiver.
    bindings::expectArgumentCount(L, count, 2);
    // value is read before the point because C++ does not fix the order in which the arguments of
    // the call below are evaluated. This way index 2 is checked before index 3.
    const Vec3 value = checkVec3(L, 2, fn);
    (self->*Apply)(value, checkVec3(L, 3, fn));
    return 0;
}

// This instantiates applyAt with Physics3DRigidBody::applyForce. The member's parameters must be
// exactly (const Vec3&, const Vec3&) to fit the template parameter.
int physics3d_Physics3DRigidBody_applyForce(lua_State* L) {
    return applyAt<&Physics3DRigidBody::applyForce>(L, "cc.Physics3DRigidBody:applyForce",
                                                    PLAIN_FN(physics3d_Physics3DRigidBody, applyForce));
}

// This works the same way as applyForce, with applyImpulse as the member.
int physics3d_Physics3DRigidBody_applyImpulse(lua_State* L) {
    return applyAt<&Physics3DRigidBody::applyImpulse>(L, "cc.Physics3DRigidBody:applyImpulse",
                                                      PLAIN_FN(physics3d_Physics3DRigidBody, applyImpulse));
}

// The central and positioned variants sit side by side: applyCentralForce takes one vector through
// PLAIN_SETTER, and applyForce takes two through applyAt.
const luaL_Reg kRigidBodyMethods[] = {
    {"getMass", Physics3DRigidBody_getMass},
    {"getShape", Physics3DRigidBody_getShape},
    {"getLinearVelocity", physics3d_Physics3DRigidBody_getLinearVelocity},
    {"setLinearVelocity", physics3d_Physics3DRigidBody_setLinearVelocity},
    {"getAngularVelocity", physics3d_Physics3DRigidBody_getAngularVelocity},
    {"setAngularVelocity", physics3d_Physics3DRigidBody_setAngularVelocity},
    {"applyCentralForce", physics3d_Physics3DRigidBody_applyCentralForce},
    {"applyForce", physics3d_Physics3DRigidBody_applyForce},
    {"applyCentralImpulse", physics3d_Physics3DRigidBody_applyCentralImpulse},
    {"applyImpulse", physics3d_Physics3DRigidBody_applyImpulse},
    {"applyTorque", physics3d_Physics3DRigidBody_applyTorque},
    {"applyTorqueImpulse", physics3d_Physics3DRigidBody_applyTorqueImpulse},
    {nullptr, nullptr},
};

// The sprite's physics object is pushed under cc.Physics3DObject, the base row's name, not under
// cc.Physics3DRigidBody.
int PhysicsSprite3D_getPhysicsObj(lua_State* L) {
    auto* self = bindings::self<PhysicsSprite3D>(L, "cc.PhysicsSprite3D",
                                                 "lua_cocos2dx_physics3d_PhysicsSprite3D_getPhysicsObj");
    bindings::expectArgumentCount(L, "cc.PhysicsSprite3D:getPhysicsObj", 0);
    objectToLua(L, "cc.Physics3DObject", self->getPhysicsObj());
    return 1;
}

const luaL_Reg kPhysicsSpriteMethods[] = {{"getPhysicsObj", PhysicsSprite3D_getPhysicsObj},
                                          {nullptr, nullptr}};

// Bases before derived classes; cc.Sprite3D comes from the 3D module, registered earlier.
const bindings::ClassRow kPhysics3DRows[] = {
    bindings::classRow<Physics3DObject>("cc.Physics3DObject", "Physics3DObject", "cc.Ref", kObjectMethods),
    bindings::classRow<Physics3DShape>("cc.Physics3DShape", "Physics3DShape", "cc.Ref", kShapeMethods),
    bindings::classRow<Physics3DWorld>("cc.Physics3DWorld", "Physics3DWorld", "cc.Ref", kWorldMethods),
    bindings::classRow<Physics3DRigidBody>("cc.Physics3DRigidBody", "Physics3DRigidBody",
                                           "cc.Physics3DObject", kRigidBodyMethods),
    bindings::classRow<Physics3DComponent>("cc.Physics3DComponent", "Physics3DComponent", "cc.Component",
                                           nullptr),
    bindings::classRow<PhysicsSprite3D>("cc.PhysicsSprite3D", "PhysicsSprite3D", "cc.Sprite3D",
                                        kPhysicsSpriteMethods),
};

}  // namespace

// This passes registerClassRows's result back. cc.Ref, cc.Component and cc.Sprite3D must all be
// registered before this runs.
int registerPhysics3DGeneratedClasses(lua_State* L) {
    return bindings::registerClassRows(L, kPhysics3DRows);
}

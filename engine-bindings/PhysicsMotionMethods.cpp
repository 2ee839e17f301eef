// The plain methods that move and turn a body (impulses, forces, angular velocity, the gravity and rotation
// switches) and those that read and change a shape's material.
#include "PhysicsClasses.h"

#include "BindingSupport.h"
#include "LuaBasicConversions.h"
#include "PlainMethods.h"

#include "physics/PhysicsBody.h"
#include "physics/PhysicsShape.h"

using namespace cocos2d;

namespace {

// An impulse or a force, with the point it acts on ((0, 0), the body's origin, when left out).
template <void (PhysicsBody::*Apply)(const Vec2&, const Vec2&)>
int applyAt(lua_State* L, const char* count, const char* fn) {
    // The receiver is checked before the count, as in the plain methods.
    auto* body = bindings::self<PhysicsBody>(L, "cc.PhysicsBody", fn);
    const int n = bindings::argumentCount(L);
    // The count error always reports 1 expected, even though 2 is also accepted.
    if (n != 1 && n != 2) return bindings::wrongArgumentCount(L, count, n, 1);
    const Vec2 vector = bindings::checkVec2(L, 2, fn);
    (body->*Apply)(vector, n == 2 ? bindings::checkVec2(L, 3, fn) : Vec2::ZERO);
    return 0;
}

int physics_PhysicsBody_applyImpulse(lua_State* L) {
    // The member-function template argument makes applyImpulse and applyForce two separate
    // functions that share the count and argument handling. PLAIN_FN gives each the error name
    // "lua_cocos2dx_physics_PhysicsBody_<method>".
    return applyAt<&PhysicsBody::applyImpulse>(L, "cc.PhysicsBody:applyImpulse",
                                               PLAIN_FN(physics_PhysicsBody, applyImpulse));
}

int physics_PhysicsBody_applyForce(lua_State* L) {
    return applyAt<&PhysicsBody::applyForce>(L, "cc.PhysicsBody:applyForce",
                                             PLAIN_FN(physics_PhysicsBody, applyForce));
}

// Each line defines physics_PhysicsBody_<method>. The setters read their one argument at index 2
// and check that exactly one is given; the getters and resetForces take none.
PLAIN_SETTER(physics_PhysicsBody, PhysicsBody, "cc.PhysicsBody", applyTorque, bindings::checkFloat)
PLAIN_ACTION(physics_PhysicsBody, PhysicsBody, "cc.PhysicsBody", resetForces)
PLAIN_SETTER(physics_PhysicsBody, PhysicsBody, "cc.PhysicsBody", setAngularVelocity, bindings::checkFloat)
PLAIN_GETTER(physics_PhysicsBody, PhysicsBody, "cc.PhysicsBody", getAngularVelocity, bindings::pushNumber)
PLAIN_SETTER(physics_PhysicsBody, PhysicsBody, "cc.PhysicsBody", setGravityEnable, bindings::checkBoolean)
PLAIN_GETTER(physics_PhysicsBody, PhysicsBody, "cc.PhysicsBody", isGravityEnabled, lua_pushboolean)
PLAIN_SETTER(physics_PhysicsBody, PhysicsBody, "cc.PhysicsBody", setRotationEnable, bindings::checkBoolean)
PLAIN_GETTER(physics_PhysicsBody, PhysicsBody, "cc.PhysicsBody", isRotationEnabled, lua_pushboolean)

PLAIN_SETTER(physics_PhysicsShape, PhysicsShape, "cc.PhysicsShape", setDensity, bindings::checkFloat)
PLAIN_GETTER(physics_PhysicsShape, PhysicsShape, "cc.PhysicsShape", getDensity, bindings::pushNumber)
PLAIN_SETTER(physics_PhysicsShape, PhysicsShape, "cc.PhysicsShape", setRestitution, bindings::checkFloat)
PLAIN_GETTER(physics_PhysicsShape, PhysicsShape, "cc.PhysicsShape", getRestitution, bindings::pushNumber)
PLAIN_SETTER(physics_PhysicsShape, PhysicsShape, "cc.PhysicsShape", setFriction, bindings::checkFloat)
PLAIN_GETTER(physics_PhysicsShape, PhysicsShape, "cc.PhysicsShape", getFriction, bindings::pushNumber)

// A table {density, restitution, friction}; a missing field counts as 0.
int physics_PhysicsShape_setMaterial(lua_State* L) {
    // Built with PLAIN_FN, so the error name matches the macro-made shape methods above.
    const char* fn = PLAIN_FN(physics_PhysicsShape, setMaterial);
    auto* shape = bindings::self<PhysicsShape>(L, "cc.PhysicsShape", fn);
    bindings::expectArgumentCount(L, "cc.PhysicsShape:setMaterial", 1);
    // A default PhysicsMaterial is what luaToPhysicsMaterial fills from the table at index 2.
    PhysicsMaterial material;
    // On a failed conversion the invalid-arguments error is raised and setMaterial is never
    // called, so the shape keeps its old material.
    if (!luaToPhysicsMaterial(L, 2, &material)) return bindings::invalidArguments(L, fn);
    shape->setMaterial(material);
    return 0;
}

}  // namespace

// The nullptr pair ends the table for luaL_Reg consumers, and every row above must come before it.
const luaL_Reg kPhysicsBodyMotionMethods[] = {
    {"applyImpulse", physics_PhysicsBody_applyImpulse},
    {"applyForce", physics_PhysicsBody_applyForce},
    {"applyTorque", physics_PhysicsBody_applyTorque},
    {"resetForces", physics_PhysicsBody_resetForces},
    {"setAngularVelocity", physics_PhysicsBody_setAngularVelocity},
    {"getAngularVelocity", physics_PhysicsBody_getAngularVelocity},
    {"setGravityEnable", physics_PhysicsBody_setGravityEnable},
    {"isGravityEnabled", physics_PhysicsBody_isGravityEnabled},
    {"setRotationEnable", physics_PhysicsBody_setRotationEnable},
    {"isRotationEnabled", physics_PhysicsBody_isRotationEnabled},
    {nullptr, nullptr},
};

const luaL_Reg kPhysicsShapeMaterialMethods[] = {
    {"setDensity", physics_PhysicsShape_setDensity},
    {"getDensity", physics_PhysicsShape_getDensity},
    {"setRestitution", physics_PhysicsShape_setRestitution},
    {"getRestitution", physics_PhysicsShape_getRestitution},
    {"setFriction", physics_PhysicsShape_setFriction},
    {"getFriction", physics_PhysicsShape_getFriction},
    {"setMaterial", physics_PhysicsShape_setMaterial},
    {nullptr, nullptr},
};

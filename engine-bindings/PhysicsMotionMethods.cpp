// The plain methods that move and turn a body (impulses, forces, angular velocity, the gravity and rotation
// switches) and those that read and change a shape's material.
#include "PhysicsClasses.h"

#include "BindingSupport.h"
#include "LuaBasicConversions.h"

#include "physics/PhysicsBody.h"
#include "physics/PhysicsShape.h"

#include <string>

using namespace cocos2d;

namespace {

const char* const kBody = "cc.PhysicsBody";
const char* const kShape = "cc.PhysicsShape";

// The names a method's errors carry: "cc.PhysicsBody:applyImpulse" and
// "lua_cocos2dx_physics_PhysicsBody_applyImpulse".
struct Names {
    std::string count;
    std::string function;
    Names(const char* type, const char* method)
        : count(std::string(type) + ":" + method),
          function("lua_cocos2dx_physics_" + std::string(type + 3) + "_" + method) {}
};

template <class T>
T* receiver(lua_State* L, const char* type, const Names& names, int expected) {
    T* object = bindings::self<T>(L, type, names.function.c_str());
    bindings::expectArgumentCount(L, names.count.c_str(), expected);
    return object;
}

template <class T, void (T::*Set)(bool)>
int setFlag(lua_State* L, const char* type, const char* method) {
    const Names names(type, method);
    (receiver<T>(L, type, names, 1)->*Set)(bindings::checkBoolean(L, 2, names.function.c_str()));
    return 0;
}

template <class T, bool (T::*Get)() const>
int getFlag(lua_State* L, const char* type, const char* method) {
    lua_pushboolean(L, (receiver<T>(L, type, Names(type, method), 0)->*Get)());
    return 1;
}

template <class T, void (T::*Set)(float)>
int setNumber(lua_State* L, const char* type, const char* method) {
    const Names names(type, method);
    (receiver<T>(L, type, names, 1)->*Set)(bindings::checkFloat(L, 2, names.function.c_str()));
    return 0;
}

template <class T, float (T::*Get)() const>
int getNumber(lua_State* L, const char* type, const char* method) {
    lua_pushnumber(L, (receiver<T>(L, type, Names(type, method), 0)->*Get)());
    return 1;
}

// An impulse or a force, with the point it acts on ((0, 0), the body's origin, when left out).
template <void (PhysicsBody::*Apply)(const Vec2&, const Vec2&)>
int applyAt(lua_State* L, const char* method) {
    const Names names(kBody, method);
    const char* fn = names.function.c_str();
    auto* body = bindings::self<PhysicsBody>(L, kBody, fn);
    const int n = bindings::argumentCount(L);
    if (n != 1 && n != 2) return bindings::wrongArgumentCount(L, names.count.c_str(), n, 1);
    const Vec2 vector = bindings::checkVec2(L, 2, fn);
    (body->*Apply)(vector, n == 2 ? bindings::checkVec2(L, 3, fn) : Vec2::ZERO);
    return 0;
}

int Body_applyImpulse(lua_State* L) {
    return applyAt<&PhysicsBody::applyImpulse>(L, "applyImpulse");
}

int Body_applyForce(lua_State* L) {
    return applyAt<&PhysicsBody::applyForce>(L, "applyForce");
}

int Body_applyTorque(lua_State* L) {
    return setNumber<PhysicsBody, &PhysicsBody::applyTorque>(L, kBody, "applyTorque");
}

int Body_resetForces(lua_State* L) {
    receiver<PhysicsBody>(L, kBody, Names(kBody, "resetForces"), 0)->resetForces();
    return 0;
}

int Body_setAngularVelocity(lua_State* L) {
    return setNumber<PhysicsBody, &PhysicsBody::setAngularVelocity>(L, kBody, "setAngularVelocity");
}

int Body_getAngularVelocity(lua_State* L) {
    return getNumber<PhysicsBody, &PhysicsBody::getAngularVelocity>(L, kBody, "getAngularVelocity");
}

int Body_setGravityEnable(lua_State* L) {
    return setFlag<PhysicsBody, &PhysicsBody::setGravityEnable>(L, kBody, "setGravityEnable");
}

int Body_isGravityEnabled(lua_State* L) {
    return getFlag<PhysicsBody, &PhysicsBody::isGravityEnabled>(L, kBody, "isGravityEnabled");
}

int Body_setRotationEnable(lua_State* L) {
    return setFlag<PhysicsBody, &PhysicsBody::setRotationEnable>(L, kBody, "setRotationEnable");
}

int Body_isRotationEnabled(lua_State* L) {
    return getFlag<PhysicsBody, &PhysicsBody::isRotationEnabled>(L, kBody, "isRotationEnabled");
}

int Shape_setDensity(lua_State* L) {
    return setNumber<PhysicsShape, &PhysicsShape::setDensity>(L, kShape, "setDensity");
}

int Shape_getDensity(lua_State* L) {
    return getNumber<PhysicsShape, &PhysicsShape::getDensity>(L, kShape, "getDensity");
}

int Shape_setRestitution(lua_State* L) {
    return setNumber<PhysicsShape, &PhysicsShape::setRestitution>(L, kShape, "setRestitution");
}

int Shape_getRestitution(lua_State* L) {
    return getNumber<PhysicsShape, &PhysicsShape::getRestitution>(L, kShape, "getRestitution");
}

int Shape_setFriction(lua_State* L) {
    return setNumber<PhysicsShape, &PhysicsShape::setFriction>(L, kShape, "setFriction");
}

int Shape_getFriction(lua_State* L) {
    return getNumber<PhysicsShape, &PhysicsShape::getFriction>(L, kShape, "getFriction");
}

// A table {density, restitution, friction}; a missing field counts as 0.
int Shape_setMaterial(lua_State* L) {
    const Names names(kShape, "setMaterial");
    auto* shape = receiver<PhysicsShape>(L, kShape, names, 1);
    PhysicsMaterial material;
    if (!luaToPhysicsMaterial(L, 2, &material)) return bindings::invalidArguments(L, names.function.c_str());
    shape->setMaterial(material);
    return 0;
}

}  // namespace

const luaL_Reg kPhysicsBodyMotionMethods[] = {
    {"applyImpulse", Body_applyImpulse},
    {"applyForce", Body_applyForce},
    {"applyTorque", Body_applyTorque},
    {"resetForces", Body_resetForces},
    {"setAngularVelocity", Body_setAngularVelocity},
    {"getAngularVelocity", Body_getAngularVelocity},
    {"setGravityEnable", Body_setGravityEnable},
    {"isGravityEnabled", Body_isGravityEnabled},
    {"setRotationEnable", Body_setRotationEnable},
    {"isRotationEnabled", Body_isRotationEnabled},
    {nullptr, nullptr},
};

const luaL_Reg kPhysicsShapeMaterialMethods[] = {
    {"setDensity", Shape_setDensity},         {"getDensity", Shape_getDensity},
    {"setRestitution", Shape_setRestitution}, {"getRestitution", Shape_getRestitution},
    {"setFriction", Shape_setFriction},       {"getFriction", Shape_getFriction},
    {"setMaterial", Shape_setMaterial},       {nullptr, nullptr},
};

// Class rows of bodies, shapes, the world, contacts and the contact listener, with the plain methods
// scripts use to build a physics scene; cc.Scene and cc.Node get their physics methods here.
#include "PhysicsClasses.h"

#include "BindingSupport.h"
#include "ClassRows.h"
#include "LuaBasicConversions.h"

#include "physics/PhysicsBody.h"
#include "physics/PhysicsContact.h"
#include "physics/PhysicsShape.h"
#include "physics/PhysicsWorld.h"

#include "2d/Node.h"
#include "2d/Scene.h"

using namespace cocos2d;
using bindings::checkFloat;
using bindings::checkSize;
using bindings::checkVec2;
using bindings::wrongArgumentCount;

namespace {

// An optional material at `lo`; `def` when the stack does not reach it.
PhysicsMaterial optMaterial(lua_State* L, int lo, const PhysicsMaterial& def, const char* fn) {
    // Script arguments start at stack index 2, with index 1 holding the receiver or class table.
    // With lo = 3, a call that passes only a radius leaves the top at 2, so `def` is returned. An
    // explicit nil still occupies a slot, so it is handed to luaToPhysicsMaterial rather than
    // producing the default. The material is default-constructed first and then filled in by the
    // converter.
    if (lua_gettop(L) < lo) return def;
    PhysicsMaterial m;
    if (!luaToPhysicsMaterial(L, lo, &m)) bindings::invalidArguments(L, fn);
    return m;
}

// A missing offset becomes Vec2::ZERO. Unlike optMaterial, the caller cannot choose the default,
// so every optional offset in this file falls back to the origin.
Vec2 optVec2(lua_State* L, int lo, const char* fn) {
    return lua_gettop(L) < lo ? Vec2::ZERO : checkVec2(L, lo, fn);
}

// Callers choose the default: 1.0f for the edge-box border and 0.0f for the trailing float of a
// box shape. An argument that is present but not a number goes to checkFloat and is reported under
// fn.
float optFloat(lua_State* L, int lo, float def, const char* fn) {
    return lua_gettop(L) < lo ? def : checkFloat(L, lo, fn);
}

// Bitmasks keep the low 32 bits, so -1 and 0xFFFFFFFF both mean every bit.
uint32_t checkBitmask(lua_State* L, int lo, const char* fn) {
    unsigned int bits = 0;
    // The type test rejects strings, including numeric ones such as "7", before luaToUint32 is
    // tried. Either failing check reports invalid arguments under fn; otherwise the converted
    // 32-bit value is returned.
    if (lua_type(L, lo) != LUA_TNUMBER || !luaToUint32(L, lo, &bits)) bindings::invalidArguments(L, fn);
    return bits;
}

// This thin forwarder lets calls in this file write self<T>(...) unqualified. The type name and fn
// pass through to bindings::self unchanged. The solve templates below call bindings::self directly
// instead.
template <class T>
T* self(lua_State* L, const char* type, const char* fn) {
    return bindings::self<T>(L, type, fn);
}

// Body_getWorld and Scene_getPhysicsWorld both use this, so a world always reaches Lua under the
// cc.PhysicsWorld type name, whichever path fetched it.
void pushWorld(lua_State* L, PhysicsWorld* world) {
    objectToLua(L, "cc.PhysicsWorld", world);
}

// --- cc.PhysicsBody
// -----------------------------------------------------------------------------------------

const char* const kBody = "cc.PhysicsBody";

// The argument count selects one of three PhysicsBody::create overloads: no arguments, one float
// at index 2, or floats at indices 2 and 3. Any other count returns wrongArgumentCount's result
// and pushes no body.
int Body_create(lua_State* L) {
    const char* fn = "lua_cocos2dx_physics_PhysicsBody_create";
    const int n = bindings::argumentCount(L);
    PhysicsBody* body = nullptr;
    if (n == 0)
        body = PhysicsBody::create();
    else if (n == 1)
        body = PhysicsBody::create(checkFloat(L, 2, fn));
    else if (n == 2)
        body = PhysicsBody::create(checkFloat(L, 2, fn), checkFloat(L, 3, fn));
    else
        return wrongArgumentCount(L, "cc.PhysicsBody:create", n, 0);
    objectToLua(L, kBody, body);
    return 1;
}

int Body_createCircle(lua_State* L) {
    const char* fn = "lua_cocos2dx_physics_PhysicsBody_createCircle";
    const int n = bindings::argumentCount(L);
    // Counts of 1 to 3 map to radius, material and offset at stack indices 2, 3 and 4. The
    // parameters are positional, so a script can supply an offset only by also supplying a
    // material.
    if (n < 1 || n > 3) return wrongArgumentCount(L, "cc.PhysicsBody:createCircle", n, 1);
    const float radius = checkFloat(L, 2, fn);
    // Body factories fall back to PHYSICSBODY_MATERIAL_DEFAULT, while the shape factories further
    // down use PHYSICSSHAPE_MATERIAL_DEFAULT. The two defaults therefore come from different
    // constants.
    const PhysicsMaterial material = optMaterial(L, 3, PHYSICSBODY_MATERIAL_DEFAULT, fn);
    // The offset is read while the arguments of createCircle are evaluated, which happens before
    // the call. A malformed offset is therefore reported before any body is built.
    objectToLua(L, kBody, PhysicsBody::createCircle(radius, material, optVec2(L, 4, fn)));
    return 1;
}

int Body_createBox(lua_State* L) {
    const char* fn = "lua_cocos2dx_physics_PhysicsBody_createBox";
    const int n = bindings::argumentCount(L);
    // The argument layout matches createCircle, except that index 2 is read with checkSize. For
    // example, createBox(size) yields the default body material and a zero offset.
    if (n < 1 || n > 3) return wrongArgumentCount(L, "cc.PhysicsBody:createBox", n, 1);
    const Size size = checkSize(L, 2, fn);
    const PhysicsMaterial material = optMaterial(L, 3, PHYSICSBODY_MATERIAL_DEFAULT, fn);
    objectToLua(L, kBody, PhysicsBody::createBox(size, material, optVec2(L, 4, fn)));
    return 1;
}

int Body_createEdgeBox(lua_State* L) {
    const char* fn = "lua_cocos2dx_physics_PhysicsBody_createEdgeBox";
    const int n = bindings::argumentCount(L);
    // Up to four arguments: size, material, border and offset at indices 2 to 5. For example,
    // createEdgeBox(size, mat) leaves the top at 3, so the border is 1.0 and the offset is
    // Vec2::ZERO.
    if (n < 1 || n > 4) return wrongArgumentCount(L, "cc.PhysicsBody:createEdgeBox", n, 1);
    const Size size = checkSize(L, 2, fn);
    const PhysicsMaterial material = optMaterial(L, 3, PHYSICSBODY_MATERIAL_DEFAULT, fn);
    const float border = optFloat(L, 4, 1.0f, fn);
    objectToLua(L, kBody, PhysicsBody::createEdgeBox(size, material, border, optVec2(L, 5, fn)));
    return 1;
}

int Body_addShape(lua_State* L) {
    const char* fn = "lua_cocos2dx_physics_PhysicsBody_addShape";
    auto* body = self<PhysicsBody>(L, kBody, fn);
    const int n = bindings::argumentCount(L);
    // The receiver is checked before the count, so a wrong receiver is reported even when the
    // argument count is also wrong. With one argument, addMass defaults to true.
    if (n != 1 && n != 2) return wrongArgumentCount(L, "cc.PhysicsBody:addShape", n, 1);
    auto* shape = bindings::checkObject<PhysicsShape>(L, 2, "cc.PhysicsShape", fn);
    const bool addMass = n == 2 ? bindings::checkBoolean(L, 3, fn) : true;
    // The value pushed back is the shape that addShape returns, not the argument object, so
    // scripts should keep the returned handle.
    objectToLua(L, "cc.PhysicsShape", body->addShape(shape, addMass));
    return 1;
}

int Body_removeShape(lua_State* L) {
    const char* fn = "lua_cocos2dx_physics_PhysicsBody_removeShape";
    auto* body = self<PhysicsBody>(L, kBody, fn);
    const int n = bindings::argumentCount(L);
    if (n != 1 && n != 2) return wrongArgumentCount(L, "cc.PhysicsBody:removeShape", n, 1);
    auto* shape = bindings::checkObject<PhysicsShape>(L, 2, "cc.PhysicsShape", fn);
    // The optional boolean at index 3 defaults to true, as in addShape. Nothing is pushed, so the
    // method returns no values to Lua.
    body->removeShape(shape, n == 2 ? bindings::checkBoolean(L, 3, fn) : true);
    return 0;
}

int Body_getShapes(lua_State* L) {
    auto* body = self<PhysicsBody>(L, kBody, "lua_cocos2dx_physics_PhysicsBody_getShapes");
    bindings::expectArgumentCount(L, "cc.PhysicsBody:getShapes", 0);
    // objectsToLua packs the body's whole shape collection into a single Lua value whose elements
    // are typed cc.PhysicsShape, which is why exactly one result is returned.
    bindings::objectsToLua(L, "cc.PhysicsShape", body->getShapes());
    return 1;
}

int Body_getShape(lua_State* L) {
    const char* fn = "lua_cocos2dx_physics_PhysicsBody_getShape";
    auto* body = self<PhysicsBody>(L, kBody, fn);
    bindings::expectArgumentCount(L, "cc.PhysicsBody:getShape", 1);
    // The integer at index 2 is passed to getShape unchanged. Whether a matching shape exists is
    // decided by PhysicsBody, and whatever it returns is pushed as cc.PhysicsShape.
    objectToLua(L, "cc.PhysicsShape", body->getShape(bindings::checkInt(L, 2, fn)));
    return 1;
}

int Body_setDynamic(lua_State* L) {
    const char* fn = "lua_cocos2dx_physics_PhysicsBody_setDynamic";
    auto* body = self<PhysicsBody>(L, kBody, fn);
    bindings::expectArgumentCount(L, "cc.PhysicsBody:setDynamic", 1);
    body->setDynamic(bindings::checkBoolean(L, 2, fn));
    return 0;
}

int Body_isDynamic(lua_State* L) {
    auto* body = self<PhysicsBody>(L, kBody, "lua_cocos2dx_physics_PhysicsBody_isDynamic");
    bindings::expectArgumentCount(L, "cc.PhysicsBody:isDynamic", 0);
    lua_pushboolean(L, body->isDynamic());
    return 1;
}

int Body_getMass(lua_State* L) {
    auto* body = self<PhysicsBody>(L, kBody, "lua_cocos2dx_physics_PhysicsBody_getMass");
    bindings::expectArgumentCount(L, "cc.PhysicsBody:getMass", 0);
    // Mass and moment are pushed with lua_pushnumber, so scripts receive floating-point values
    // even when they look whole.
    lua_pushnumber(L, body->getMass());
    return 1;
}

int Body_getMoment(lua_State* L) {
    auto* body = self<PhysicsBody>(L, kBody, "lua_cocos2dx_physics_PhysicsBody_getMoment");
    bindings::expectArgumentCount(L, "cc.PhysicsBody:getMoment", 0);
    lua_pushnumber(L, body->getMoment());
    return 1;
}

int Body_getPosition(lua_State* L) {
    auto* body = self<PhysicsBody>(L, kBody, "lua_cocos2dx_physics_PhysicsBody_getPosition");
    bindings::expectArgumentCount(L, "cc.PhysicsBody:getPosition", 0);
    vec2ToLua(L, body->getPosition());
    return 1;
}

int Body_getRotation(lua_State* L) {
    auto* body = self<PhysicsBody>(L, kBody, "lua_cocos2dx_physics_PhysicsBody_getRotation");
    bindings::expectArgumentCount(L, "cc.PhysicsBody:getRotation", 0);
    lua_pushnumber(L, body->getRotation());
    return 1;
}

int Body_setVelocity(lua_State* L) {
    const char* fn = "lua_cocos2dx_physics_PhysicsBody_setVelocity";
    auto* body = self<PhysicsBody>(L, kBody, fn);
    bindings::expectArgumentCount(L, "cc.PhysicsBody:setVelocity", 1);
    // The velocity is read with checkVec2, the same converter that getVelocity's vec2ToLua output
    // is expected to round-trip through.
    body->setVelocity(checkVec2(L, 2, fn));
    return 0;
}

int Body_getVelocity(lua_State* L) {
    auto* body = self<PhysicsBody>(L, kBody, "lua_cocos2dx_physics_PhysicsBody_getVelocity");
    bindings::expectArgumentCount(L, "cc.PhysicsBody:getVelocity", 0);
    vec2ToLua(L, body->getVelocity());
    return 1;
}

int Body_getNode(lua_State* L) {
    auto* body = self<PhysicsBody>(L, kBody, "lua_cocos2dx_physics_PhysicsBody_getNode");
    bindings::expectArgumentCount(L, "cc.PhysicsBody:getNode", 0);
    // The node is pushed under the base type name cc.Node, whatever concrete node class holds the
    // body.
    objectToLua(L, "cc.Node", body->getNode());
    return 1;
}

int Body_getWorld(lua_State* L) {
    auto* body = self<PhysicsBody>(L, kBody, "lua_cocos2dx_physics_PhysicsBody_getWorld");
    bindings::expectArgumentCount(L, "cc.PhysicsBody:getWorld", 0);
    pushWorld(L, body->getWorld());
    return 1;
}

// The bitmask accessors of bodies and shapes, one template per direction.
template <class T, void (T::*Set)(uint32_t)>
int setBitmask(lua_State* L, const char* type, const char* name, const char* fn) {
    // The receiver is checked first, then the count, then the value. The setter is a
    // member-function pointer fixed at compile time, so one template body serves all six set
    // methods generated below.
    T* object = self<T>(L, type, fn);
    bindings::expectArgumentCount(L, name, 1);
    (object->*Set)(checkBitmask(L, 2, fn));
    return 0;
}

template <class T, uint32_t (T::*Get)() const>
int getBitmask(lua_State* L, const char* type, const char* name, const char* fn) {
    T* object = self<T>(L, type, fn);
    bindings::expectArgumentCount(L, name, 0);
    // The uint32 is pushed as a lua_Number. A mask set with -1 therefore reads back as 4294967295,
    // not -1, and a Lua comparison against -1 will not match it.
    lua_pushnumber(L, (object->*Get)());
    return 1;
}

// For example, (PhysicsBody, "cc.PhysicsBody", Body, CategoryBitmask) defines
// Body_setCategoryBitmask and Body_getCategoryBitmask. They use &PhysicsBody::setCategoryBitmask,
// the literal-concatenated name "cc.PhysicsBody:setCategoryBitmask" and the fn string
// "lua_cocos2dx_physics_PhysicsBody_setCategoryBitmask".
#define BITMASK_METHODS(T, lua, prefix, Mask)                                         \
    int prefix##_set##Mask(lua_State* L) {                                            \
        return setBitmask<T, &T::set##Mask>(L, lua, lua ":set" #Mask,                 \
                                            "lua_cocos2dx_physics_" #T "_set" #Mask); \
    }                                                                                 \
    int prefix##_get##Mask(lua_State* L) {                                            \
        return getBitmask<T, &T::get##Mask>(L, lua, lua ":get" #Mask,                 \
                                            "lua_cocos2dx_physics_" #T "_get" #Mask); \
    }

// These expansions must come before kBodyMethods and kShapeMethods, which refer to the generated
// Body_* and Shape_* functions by name.
BITMASK_METHODS(PhysicsBody, "cc.PhysicsBody", Body, CategoryBitmask)
BITMASK_METHODS(PhysicsBody, "cc.PhysicsBody", Body, CollisionBitmask)
BITMASK_METHODS(PhysicsBody, "cc.PhysicsBody", Body, ContactTestBitmask)
BITMASK_METHODS(PhysicsShape, "cc.PhysicsShape", Shape, CategoryBitmask)
BITMASK_METHODS(PhysicsShape, "cc.PhysicsShape", Shape, CollisionBitmask)
BITMASK_METHODS(PhysicsShape, "cc.PhysicsShape", Shape, ContactTestBitmask)

const luaL_Reg kBodyMethods[] = {
    {"create", Body_create},
    {"createCircle", Body_createCircle},
    {"createBox", Body_createBox},
    {"createEdgeBox", Body_createEdgeBox},
    {"addShape", Body_addShape},
    {"removeShape", Body_removeShape},
    {"getShapes", Body_getShapes},
    {"getShape", Body_getShape},
    {"setDynamic", Body_setDynamic},
    {"isDynamic", Body_isDynamic},
    {"getMass", Body_getMass},
    {"getMoment", Body_getMoment},
    {"getPosition", Body_getPosition},
    {"getRotation", Body_getRotation},
    {"setVelocity", Body_setVelocity},
    {"getVelocity", Body_getVelocity},
    {"getNode", Body_getNode},
    {"getWorld", Body_getWorld},
    {"setCategoryBitmask", Body_setCategoryBitmask},
    {"getCategoryBitmask", Body_getCategoryBitmask},
    {"setCollisionBitmask", Body_setCollisionBitmask},
    {"getCollisionBitmask", Body_getCollisionBitmask},
    {"setContactTestBitmask", Body_setContactTestBitmask},
    {"getContactTestBitmask", Body_getContactTestBitmask},
    {nullptr, nullptr},
};

// --- cc.PhysicsShape and its kinds
// --------------------------------------------------------------------------

const char* const kShape = "cc.PhysicsShape";

int Shape_getBody(lua_State* L) {
    auto* shape = self<PhysicsShape>(L, kShape, "lua_cocos2dx_physics_PhysicsShape_getBody");
    bindings::expectArgumentCount(L, "cc.PhysicsShape:getBody", 0);
    // The owning body is pushed under kBody, the same type name that cc.PhysicsBody:create uses
    // for its results.
    objectToLua(L, kBody, shape->getBody());
    return 1;
}

// This is the shared reader for PhysicsShape's float getters. The member pointer must name a const
// method returning float, which area, mass and moment all do.
template <float (PhysicsShape::*Get)() const>
int shapeNumber(lua_State* L, const char* name, const char* fn) {
    auto* shape = self<PhysicsShape>(L, kShape, fn);
    bindings::expectArgumentCount(L, name, 0);
    lua_pushnumber(L, (shape->*Get)());
    return 1;
}

int Shape_getArea(lua_State* L) {
    return shapeNumber<&PhysicsShape::getArea>(L, "cc.PhysicsShape:getArea",
                                               "lua_cocos2dx_physics_PhysicsShape_getArea");
}

int Shape_getMass(lua_State* L) {
    return shapeNumber<&PhysicsShape::getMass>(L, "cc.PhysicsShape:getMass",
                                               "lua_cocos2dx_physics_PhysicsShape_getMass");
}

int Shape_getMoment(lua_State* L) {
    return shapeNumber<&PhysicsShape::getMoment>(L, "cc.PhysicsShape:getMoment",
                                                 "lua_cocos2dx_physics_PhysicsShape_getMoment");
}

int Shape_getCenter(lua_State* L) {
    auto* shape = self<PhysicsShape>(L, kShape, "lua_cocos2dx_physics_PhysicsShape_getCenter");
    bindings::expectArgumentCount(L, "cc.PhysicsShape:getCenter", 0);
    vec2ToLua(L, shape->getCenter());
    return 1;
}

int Shape_getOffset(lua_State* L) {
    auto* shape = self<PhysicsShape>(L, kShape, "lua_cocos2dx_physics_PhysicsShape_getOffset");
    bindings::expectArgumentCount(L, "cc.PhysicsShape:getOffset", 0);
    vec2ToLua(L, shape->getOffset());
    return 1;
}

int Shape_getMaterial(lua_State* L) {
    auto* shape = self<PhysicsShape>(L, kShape, "lua_cocos2dx_physics_PhysicsShape_getMaterial");
    bindings::expectArgumentCount(L, "cc.PhysicsShape:getMaterial", 0);
    // physicsMaterialToLua builds the Lua value from the shape's material. That value goes through
    // the engine's material conversion, not a generic object push.
    physicsMaterialToLua(L, shape->getMaterial());
    return 1;
}

int Shape_setTag(lua_State* L) {
    const char* fn = "lua_cocos2dx_physics_PhysicsShape_setTag";
    auto* shape = self<PhysicsShape>(L, kShape, fn);
    bindings::expectArgumentCount(L, "cc.PhysicsShape:setTag", 1);
    // The tag is read with checkInt and returned by getTag through lua_pushinteger, so scripts see
    // an integer on both sides.
    shape->setTag(bindings::checkInt(L, 2, fn));
    return 0;
}

int Shape_getTag(lua_State* L) {
    auto* shape = self<PhysicsShape>(L, kShape, "lua_cocos2dx_physics_PhysicsShape_getTag");
    bindings::expectArgumentCount(L, "cc.PhysicsShape:getTag", 0);
    lua_pushinteger(L, shape->getTag());
    return 1;
}

const luaL_Reg kShapeMethods[] = {
    {"getBody", Shape_getBody},
    {"getArea", Shape_getArea},
    {"getMass", Shape_getMass},
    {"getMoment", Shape_getMoment},
    {"getCenter", Shape_getCenter},
    {"getOffset", Shape_getOffset},
    {"getMaterial", Shape_getMaterial},
    {"setTag", Shape_setTag},
    {"getTag", Shape_getTag},
    {"setCategoryBitmask", Shape_setCategoryBitmask},
    {"getCategoryBitmask", Shape_getCategoryBitmask},
    {"setCollisionBitmask", Shape_setCollisionBitmask},
    {"getCollisionBitmask", Shape_getCollisionBitmask},
    {"setContactTestBitmask", Shape_setContactTestBitmask},
    {"getContactTestBitmask", Shape_getContactTestBitmask},
    {nullptr, nullptr},
};

int Circle_create(lua_State* L) {
    const char* fn = "lua_cocos2dx_physics_PhysicsShapeCircle_create";
    const int n = bindings::argumentCount(L);
    // This has the same positional layout as Body_createCircle, but defaults to
    // PHYSICSSHAPE_MATERIAL_DEFAULT and pushes the result as cc.PhysicsShapeCircle rather than
    // cc.PhysicsBody.
    if (n < 1 || n > 3) return wrongArgumentCount(L, "cc.PhysicsShapeCircle:create", n, 1);
    const float radius = checkFloat(L, 2, fn);
    const PhysicsMaterial material = optMaterial(L, 3, PHYSICSSHAPE_MATERIAL_DEFAULT, fn);
    objectToLua(L, "cc.PhysicsShapeCircle", PhysicsShapeCircle::create(radius, material, optVec2(L, 4, fn)));
    return 1;
}

int Circle_getRadius(lua_State* L) {
    auto* shape = self<PhysicsShapeCircle>(L, "cc.PhysicsShapeCircle",
                                           "lua_cocos2dx_physics_PhysicsShapeCircle_getRadius");
    bindings::expectArgumentCount(L, "cc.PhysicsShapeCircle:getRadius", 0);
    lua_pushnumber(L, shape->getRadius());
    return 1;
}

const luaL_Reg kCircleMethods[] = {
    {"create", Circle_create}, {"getRadius", Circle_getRadius}, {nullptr, nullptr}};

int Box_create(lua_State* L) {
    const char* fn = "lua_cocos2dx_physics_PhysicsShapeBox_create";
    const int n = bindings::argumentCount(L);
    // Up to four arguments: size, material, offset and a trailing float at index 5 that defaults
    // to 0.0f. Here the offset comes before the float, whereas the edge-box factories put their
    // float before the offset.
    if (n < 1 || n > 4) return wrongArgumentCount(L, "cc.PhysicsShapeBox:create", n, 1);
    const Size size = checkSize(L, 2, fn);
    const PhysicsMaterial material = optMaterial(L, 3, PHYSICSSHAPE_MATERIAL_DEFAULT, fn);
    const Vec2 offset = optVec2(L, 4, fn);
    objectToLua(L, "cc.PhysicsShapeBox",
                PhysicsShapeBox::create(size, material, offset, optFloat(L, 5, 0.0f, fn)));
    return 1;
}

int Box_getSize(lua_State* L) {
    auto* shape =
        self<PhysicsShapeBox>(L, "cc.PhysicsShapeBox", "lua_cocos2dx_physics_PhysicsShapeBox_getSize");
    bindings::expectArgumentCount(L, "cc.PhysicsShapeBox:getSize", 0);
    // sizeToLua mirrors the checkSize read in Box_create, so scripts get back a size value in the
    // same form they supplied.
    sizeToLua(L, shape->getSize());
    return 1;
}

const luaL_Reg kBoxMethods[] = {{"create", Box_create}, {"getSize", Box_getSize}, {nullptr, nullptr}};

int Polygon_getPointsCount(lua_State* L) {
    auto* shape = self<PhysicsShapePolygon>(L, "cc.PhysicsShapePolygon",
                                            "lua_cocos2dx_physics_PhysicsShapePolygon_getPointsCount");
    bindings::expectArgumentCount(L, "cc.PhysicsShapePolygon:getPointsCount", 0);
    // The count is pushed as an integer. Valid arguments to getPoint are determined by
    // PhysicsShapePolygon, not by this binding.
    lua_pushinteger(L, shape->getPointsCount());
    return 1;
}

int Polygon_getPoint(lua_State* L) {
    const char* fn = "lua_cocos2dx_physics_PhysicsShapePolygon_getPoint";
    auto* shape = self<PhysicsShapePolygon>(L, "cc.PhysicsShapePolygon", fn);
    bindings::expectArgumentCount(L, "cc.PhysicsShapePolygon:getPoint", 1);
    // The integer at index 2 is handed to getPoint unchanged, with no comparison against
    // getPointsCount in this binding. Callers should stay within that count.
    vec2ToLua(L, shape->getPoint(bindings::checkInt(L, 2, fn)));
    return 1;
}

const luaL_Reg kPolygonMethods[] = {
    {"getPointsCount", Polygon_getPointsCount},
    {"getPoint", Polygon_getPoint},
    {nullptr, nullptr},
};

int EdgeBox_create(lua_State* L) {
    const char* fn = "lua_cocos2dx_physics_PhysicsShapeEdgeBox_create";
    const int n = bindings::argumentCount(L);
    // The layout is size, material, border (default 1.0f) and offset at indices 2 to 5, matching
    // Body_createEdgeBox but with the shape material default.
    if (n < 1 || n > 4) return wrongArgumentCount(L, "cc.PhysicsShapeEdgeBox:create", n, 1);
    const Size size = checkSize(L, 2, fn);
    const PhysicsMaterial material = optMaterial(L, 3, PHYSICSSHAPE_MATERIAL_DEFAULT, fn);
    const float border = optFloat(L, 4, 1.0f, fn);
    objectToLua(L, "cc.PhysicsShapeEdgeBox",
                PhysicsShapeEdgeBox::create(size, material, border, optVec2(L, 5, fn)));
    return 1;
}

const luaL_Reg kEdgeBoxMethods[] = {{"create", EdgeBox_create}, {nullptr, nullptr}};

int edgesPointsCount(lua_State* L, const char* type, const char* name, const char* fn) {
    // The receiver is read as PhysicsShapeEdges for both edge polygons and edge chains, so one
    // body serves the two subclasses. Only the type name used for the check and the messages
    // differ.
    auto* shape = self<PhysicsShapeEdges>(L, type, fn);
    bindings::expectArgumentCount(L, name, 0);
    lua_pushinteger(L, shape->getPointsCount());
    return 1;
}

int EdgePolygon_getPointsCount(lua_State* L) {
    return edgesPointsCount(L, "cc.PhysicsShapeEdgePolygon", "cc.PhysicsShapeEdgePolygon:getPointsCount",
                            "lua_cocos2dx_physics_PhysicsShapeEdgePolygon_getPointsCount");
}

int EdgeChain_getPointsCount(lua_State* L) {
    return edgesPointsCount(L, "cc.PhysicsShapeEdgeChain", "cc.PhysicsShapeEdgeChain:getPointsCount",
                            "lua_cocos2dx_physics_PhysicsShapeEdgeChain_getPointsCount");
}

const luaL_Reg kEdgePolygonMethods[] = {{"getPointsCount", EdgePolygon_getPointsCount}, {nullptr, nullptr}};
const luaL_Reg kEdgeChainMethods[] = {{"getPointsCount", EdgeChain_getPointsCount}, {nullptr, nullptr}};

// --- cc.PhysicsWorld
// ----------------------------------------------------------------------------------------

const char* const kWorld = "cc.PhysicsWorld";

int World_setGravity(lua_State* L) {
    const char* fn = "lua_cocos2dx_physics_PhysicsWorld_setGravity";
    auto* world = self<PhysicsWorld>(L, kWorld, fn);
    bindings::expectArgumentCount(L, "cc.PhysicsWorld:setGravity", 1);
    // Gravity is read with checkVec2 at index 2. The count check comes first, so setGravity() with
    // no argument is rejected before any conversion is attempted.
    world->setGravity(checkVec2(L, 2, fn));
    return 0;
}

int World_getGravity(lua_State* L) {
    auto* world = self<PhysicsWorld>(L, kWorld, "lua_cocos2dx_physics_PhysicsWorld_getGravity");
    bindings::expectArgumentCount(L, "cc.PhysicsWorld:getGravity", 0);
    vec2ToLua(L, world->getGravity());
    return 1;
}

int World_setDebugDrawMask(lua_State* L) {
    const char* fn = "lua_cocos2dx_physics_PhysicsWorld_setDebugDrawMask";
    auto* world = self<PhysicsWorld>(L, kWorld, fn);
    bindings::expectArgumentCount(L, "cc.PhysicsWorld:setDebugDrawMask", 1);
    // The debug draw mask goes through checkInt as a signed int. It does not use checkBitmask,
    // which the body and shape collision masks use to keep an unsigned 32-bit value.
    world->setDebugDrawMask(bindings::checkInt(L, 2, fn));
    return 0;
}

int World_getDebugDrawMask(lua_State* L) {
    auto* world = self<PhysicsWorld>(L, kWorld, "lua_cocos2dx_physics_PhysicsWorld_getDebugDrawMask");
    bindings::expectArgumentCount(L, "cc.PhysicsWorld:getDebugDrawMask", 0);
    lua_pushinteger(L, world->getDebugDrawMask());
    return 1;
}

int World_getAllBodies(lua_State* L) {
    auto* world = self<PhysicsWorld>(L, kWorld, "lua_cocos2dx_physics_PhysicsWorld_getAllBodies");
    bindings::expectArgumentCount(L, "cc.PhysicsWorld:getAllBodies", 0);
    // objectsToLua packs every body the world reports into one Lua value typed cc.PhysicsBody per
    // element.
    bindings::objectsToLua(L, kBody, world->getAllBodies());
    return 1;
}

const luaL_Reg kWorldMethods[] = {
    {"setGravity", World_setGravity},
    {"getGravity", World_getGravity},
    {"setDebugDrawMask", World_setDebugDrawMask},
    {"getDebugDrawMask", World_getDebugDrawMask},
    {"getAllBodies", World_getAllBodies},
    {nullptr, nullptr},
};

// --- contacts
// -----------------------------------------------------------------------------------------------

const char* const kContact = "cc.PhysicsContact";

int Contact_getShapeA(lua_State* L) {
    auto* contact = self<PhysicsContact>(L, kContact, "lua_cocos2dx_physics_PhysicsContact_getShapeA");
    bindings::expectArgumentCount(L, "cc.PhysicsContact:getShapeA", 0);
    // Both shapes are pushed under the base type kShape, regardless of whether the engine object
    // is a circle, box or edge shape.
    objectToLua(L, kShape, contact->getShapeA());
    return 1;
}

int Contact_getShapeB(lua_State* L) {
    auto* contact = self<PhysicsContact>(L, kContact, "lua_cocos2dx_physics_PhysicsContact_getShapeB");
    bindings::expectArgumentCount(L, "cc.PhysicsContact:getShapeB", 0);
    objectToLua(L, kShape, contact->getShapeB());
    return 1;
}

int Contact_getContactData(lua_State* L) {
    auto* contact = self<PhysicsContact>(L, kContact, "lua_cocos2dx_physics_PhysicsContact_getContactData");
    bindings::expectArgumentCount(L, "cc.PhysicsContact:getContactData", 0);
    // physicsContactDataToLua turns the contact data into a Lua value in one step. The method
    // still returns exactly one result even though the data may hold several fields.
    physicsContactDataToLua(L, contact->getContactData());
    return 1;
}

int Contact_getEventCode(lua_State* L) {
    auto* contact = self<PhysicsContact>(L, kContact, "lua_cocos2dx_physics_PhysicsContact_getEventCode");
    bindings::expectArgumentCount(L, "cc.PhysicsContact:getEventCode", 0);
    // The event-code enum is cast to int, so scripts receive only its numeric value and must
    // compare against numbers.
    lua_pushinteger(L, static_cast<int>(contact->getEventCode()));
    return 1;
}

const luaL_Reg kContactMethods[] = {
    {"getShapeA", Contact_getShapeA},
    {"getShapeB", Contact_getShapeB},
    {"getContactData", Contact_getContactData},
    {"getEventCode", Contact_getEventCode},
    {nullptr, nullptr},
};

// The solve records are plain objects that live only while their handler runs.
template <class Solve, float (Solve::*Get)() const>
int solveNumber(lua_State* L, const char* type, const char* name, const char* fn) {
    // This uses bindings::self directly, with the solve class as a template parameter, so the
    // pre-solve and post-solve readers share one body.
    auto* solve = bindings::self<Solve>(L, type, fn);
    bindings::expectArgumentCount(L, name, 0);
    lua_pushnumber(L, (solve->*Get)());
    return 1;
}

// This is kept separate from solveNumber because getSurfaceVelocity returns a Vec2, which must go
// through vec2ToLua instead of lua_pushnumber.
template <class Solve>
int solveSurfaceVelocity(lua_State* L, const char* type, const char* name, const char* fn) {
    auto* solve = bindings::self<Solve>(L, type, fn);
    bindings::expectArgumentCount(L, name, 0);
    vec2ToLua(L, solve->getSurfaceVelocity());
    return 1;
}

const char* const kPreSolve = "cc.PhysicsContactPreSolve";
const char* const kPostSolve = "cc.PhysicsContactPostSolve";

int PreSolve_getRestitution(lua_State* L) {
    return solveNumber<PhysicsContactPreSolve, &PhysicsContactPreSolve::getRestitution>(
        L, kPreSolve, "cc.PhysicsContactPreSolve:getRestitution",
        "lua_cocos2dx_physics_PhysicsContactPreSolve_getRestitution");
}

int PreSolve_getFriction(lua_State* L) {
    return solveNumber<PhysicsContactPreSolve, &PhysicsContactPreSolve::getFriction>(
        L, kPreSolve, "cc.PhysicsContactPreSolve:getFriction",
        "lua_cocos2dx_physics_PhysicsContactPreSolve_getFriction");
}

int PreSolve_getSurfaceVelocity(lua_State* L) {
    return solveSurfaceVelocity<PhysicsContactPreSolve>(
        L, kPreSolve, "cc.PhysicsContactPreSolve:getSurfaceVelocity",
        "lua_cocos2dx_physics_PhysicsContactPreSolve_getSurfaceVelocity");
}

int PreSolve_setRestitution(lua_State* L) {
    const char* fn = "lua_cocos2dx_physics_PhysicsContactPreSolve_setRestitution";
    auto* solve = bindings::self<PhysicsContactPreSolve>(L, kPreSolve, fn);
    bindings::expectArgumentCount(L, "cc.PhysicsContactPreSolve:setRestitution", 1);
    // The new restitution is written into the pre-solve record handed to the current handler
    // through setRestitution.
    solve->setRestitution(checkFloat(L, 2, fn));
    return 0;
}

int PreSolve_setFriction(lua_State* L) {
    const char* fn = "lua_cocos2dx_physics_PhysicsContactPreSolve_setFriction";
    auto* solve = bindings::self<PhysicsContactPreSolve>(L, kPreSolve, fn);
    bindings::expectArgumentCount(L, "cc.PhysicsContactPreSolve:setFriction", 1);
    solve->setFriction(checkFloat(L, 2, fn));
    return 0;
}

int PreSolve_setSurfaceVelocity(lua_State* L) {
    const char* fn = "lua_cocos2dx_physics_PhysicsContactPreSolve_setSurfaceVelocity";
    auto* solve = bindings::self<PhysicsContactPreSolve>(L, kPreSolve, fn);
    bindings::expectArgumentCount(L, "cc.PhysicsContactPreSolve:setSurfaceVelocity", 1);
    solve->setSurfaceVelocity(checkVec2(L, 2, fn));
    return 0;
}

int PreSolve_ignore(lua_State* L) {
    auto* solve = bindings::self<PhysicsContactPreSolve>(
        L, kPreSolve, "lua_cocos2dx_physics_PhysicsContactPreSolve_ignore");
    bindings::expectArgumentCount(L, "cc.PhysicsContactPreSolve:ignore", 0);
    // ignore takes no arguments. The count is checked before the call, so ignore(x) is rejected
    // without touching the record.
    solve->ignore();
    return 0;
}

const luaL_Reg kPreSolveMethods[] = {
    {"getRestitution", PreSolve_getRestitution},
    {"getFriction", PreSolve_getFriction},
    {"getSurfaceVelocity", PreSolve_getSurfaceVelocity},
    {"setRestitution", PreSolve_setRestitution},
    {"setFriction", PreSolve_setFriction},
    {"setSurfaceVelocity", PreSolve_setSurfaceVelocity},
    {"ignore", PreSolve_ignore},
    {nullptr, nullptr},
};

// Post-solve records only get readers. kPostSolveMethods has no setters and no ignore, so scripts
// can inspect the solved values but not change them.
int PostSolve_getRestitution(lua_State* L) {
    return solveNumber<PhysicsContactPostSolve, &PhysicsContactPostSolve::getRestitution>(
        L, kPostSolve, "cc.PhysicsContactPostSolve:getRestitution",
        "lua_cocos2dx_physics_PhysicsContactPostSolve_getRestitution");
}

int PostSolve_getFriction(lua_State* L) {
    return solveNumber<PhysicsContactPostSolve, &PhysicsContactPostSolve::getFriction>(
        L, kPostSolve, "cc.PhysicsContactPostSolve:getFriction",
        "lua_cocos2dx_physics_PhysicsContactPostSolve_getFriction");
}

int PostSolve_getSurfaceVelocity(lua_State* L) {
    return solveSurfaceVelocity<PhysicsContactPostSolve>(
        L, kPostSolve, "cc.PhysicsContactPostSolve:getSurfaceVelocity",
        "lua_cocos2dx_physics_PhysicsContactPostSolve_getSurfaceVelocity");
}

const luaL_Reg kPostSolveMethods[] = {
    {"getRestitution", PostSolve_getRestitution},
    {"getFriction", PostSolve_getFriction},
    {"getSurfaceVelocity", PostSolve_getSurfaceVelocity},
    {nullptr, nullptr},
};

int ContactListener_create(lua_State* L) {
    // Construction and pushing are both delegated to bindings::createObject, with the Lua type
    // name and the script-facing method name. No arguments are read here.
    return bindings::createObject<EventListenerPhysicsContact>(L, "cc.EventListenerPhysicsContact",
                                                               "cc.EventListenerPhysicsContact:create");
}

const luaL_Reg kContactListenerMethods[] = {{"create", ContactListener_create}, {nullptr, nullptr}};

// --- cc.Scene and cc.Node
// -----------------------------------------------------------------------------------

int Scene_createWithPhysics(lua_State* L) {
    // There is no receiver check, so this is called on the class. Only the argument count is
    // validated before Scene::createWithPhysics runs.
    bindings::expectArgumentCount(L, "cc.Scene:createWithPhysics", 0);
    objectToLua(L, "cc.Scene", Scene::createWithPhysics());
    return 1;
}

int Scene_initWithPhysics(lua_State* L) {
    auto* scene = self<Scene>(L, "cc.Scene", "lua_cocos2dx_Scene_initWithPhysics");
    bindings::expectArgumentCount(L, "cc.Scene:initWithPhysics", 0);
    // The boolean result of initWithPhysics is pushed as is, so scripts can tell whether
    // initialisation succeeded.
    lua_pushboolean(L, scene->initWithPhysics());
    return 1;
}

int Scene_getPhysicsWorld(lua_State* L) {
    auto* scene = self<Scene>(L, "cc.Scene", "lua_cocos2dx_Scene_getPhysicsWorld");
    bindings::expectArgumentCount(L, "cc.Scene:getPhysicsWorld", 0);
    // The world is found with PhysicsWorld::of(scene) instead of a Scene member, then typed
    // cc.PhysicsWorld by pushWorld.
    pushWorld(L, PhysicsWorld::of(scene));
    return 1;
}

const luaL_Reg kSceneMethods[] = {
    {"createWithPhysics", Scene_createWithPhysics},
    {"initWithPhysics", Scene_initWithPhysics},
    {"getPhysicsWorld", Scene_getPhysicsWorld},
    {nullptr, nullptr},
};

int Node_setPhysicsBody(lua_State* L) {
    const char* fn = "lua_cocos2dx_Node_setPhysicsBody";
    auto* node = self<Node>(L, "cc.Node", fn);
    bindings::expectArgumentCount(L, "cc.Node:setPhysicsBody", 1);
    // The body is checked as cc.PhysicsBody and then bound through PhysicsBody::attach(node, body)
    // rather than a Node member, so attaching lives on the body side.
    PhysicsBody::attach(node, bindings::checkObject<PhysicsBody>(L, 2, kBody, fn));
    return 0;
}

int Node_getPhysicsBody(lua_State* L) {
    auto* node = self<Node>(L, "cc.Node", "lua_cocos2dx_Node_getPhysicsBody");
    bindings::expectArgumentCount(L, "cc.Node:getPhysicsBody", 0);
    // The body is read back with PhysicsBody::of(node), the lookup named alongside attach above,
    // and pushed as cc.PhysicsBody.
    objectToLua(L, kBody, PhysicsBody::of(node));
    return 1;
}

const luaL_Reg kNodeMethods[] = {
    {"setPhysicsBody", Node_setPhysicsBody},
    {"getPhysicsBody", Node_getPhysicsBody},
    {nullptr, nullptr},
};

// Bases first; cc.Ref, cc.EventCustom and cc.EventListenerCustom come from the core rows. The world and the
// solve records have no Lua base; the joints have rows of their own.
const bindings::ClassRow kPhysicsRows[] = {
    bindings::classRow<PhysicsBody>("cc.PhysicsBody", "PhysicsBody", "cc.Ref", kBodyMethods),
    bindings::classRow<PhysicsShape>("cc.PhysicsShape", "PhysicsShape", "cc.Ref", kShapeMethods),
    bindings::classRow<PhysicsShapeCircle>("cc.PhysicsShapeCircle", "PhysicsShapeCircle", "cc.PhysicsShape",
                                           kCircleMethods),
    bindings::classRow<PhysicsShapeBox>("cc.PhysicsShapeBox", "PhysicsShapeBox", "cc.PhysicsShape",
                                        kBoxMethods),
    bindings::classRow<PhysicsShapePolygon>("cc.PhysicsShapePolygon", "PhysicsShapePolygon",
                                            "cc.PhysicsShape", kPolygonMethods),
    bindings::classRow<PhysicsShapeEdgeBox>("cc.PhysicsShapeEdgeBox", "PhysicsShapeEdgeBox",
                                            "cc.PhysicsShape", kEdgeBoxMethods),
    bindings::classRow<PhysicsShapeEdgePolygon>("cc.PhysicsShapeEdgePolygon", "PhysicsShapeEdgePolygon",
                                                "cc.PhysicsShape", kEdgePolygonMethods),
    bindings::classRow<PhysicsShapeEdgeChain>("cc.PhysicsShapeEdgeChain", "PhysicsShapeEdgeChain",
                                              "cc.PhysicsShape", kEdgeChainMethods),
    bindings::classRow<PhysicsContact>("cc.PhysicsContact", "PhysicsContact", "cc.EventCustom",
                                       kContactMethods),
    bindings::classRow<PhysicsContactPreSolve>("cc.PhysicsContactPreSolve", "PhysicsContactPreSolve", "",
                                               kPreSolveMethods),
    bindings::classRow<PhysicsContactPostSolve>("cc.PhysicsContactPostSolve", "PhysicsContactPostSolve", "",
                                                kPostSolveMethods),
    bindings::classRow<EventListenerPhysicsContact>("cc.EventListenerPhysicsContact",
                                                    "EventListenerPhysicsContact", "cc.EventListenerCustom",
                                                    kContactListenerMethods),
    bindings::classRow<PhysicsWorld>("cc.PhysicsWorld", "PhysicsWorld", "", kWorldMethods),
};

}  // namespace

int registerPhysicsGeneratedClasses(lua_State* L) {
    // A null state registers nothing and returns 0, the same value returned after a full
    // registration.
    if (!L) return 0;
    // The rows go first, so every physics class exists before the joint classes are registered and
    // before further method tables are added to cc.PhysicsBody and cc.PhysicsShape.
    bindings::registerClassRows(L, kPhysicsRows);
    registerPhysicsJointClasses(L);
    bindings::addMethods(L, "cc.PhysicsBody", kPhysicsBodyMotionMethods);
    bindings::addMethods(L, "cc.PhysicsShape", kPhysicsShapeMaterialMethods);
    // cc.Scene and cc.Node do not appear in kPhysicsRows. Their physics methods are merged into
    // those classes here, after the physics types they return have been registered.
    bindings::addMethods(L, "cc.Scene", kSceneMethods);
    bindings::addMethods(L, "cc.Node", kNodeMethods);
    return 0;
}

// Hand-written physics methods that take or return point lists: bodies and shapes made from points, the
// shapes' points, polygon area, moment and centre, recentring, and a body's joints.
#include "ManualSupport.h"
#include "PhysicsManualMethods.h"

#include "LuaBasicConversions.h"
#include "LuaContainerConversions.h"
#include "PhysicsClasses.h"

#include "physics/PhysicsBody.h"
#include "physics/PhysicsShape.h"

#include "base/Log.h"

#include <cfloat>
#include <cmath>
#include <new>
#include <vector>

using namespace cocos2d;

namespace manual {

namespace {

// The name this unit has in the messages scripts and their authors know.
const char* const kSourceName = "..\\manual\\cocos2d\\lua_cocos2dx_physics_manual";

// A point array read from Lua, freed when the call ends (also when a Lua error unwinds it).
struct PointList {
    Vec2* points = nullptr;
    int count = 0;
    PointList() = default;
    PointList(const PointList&) = delete;
    PointList& operator=(const PointList&) = delete;
    ~PointList() { delete[] points; }
};

// Reads the points table at `lo`. When no array comes out (a failed read, or an empty table, which reads as
// no points) the two log lines are written, naming `function` and `line`; only a failed read gives false.
bool readPoints(lua_State* L, int lo, const char* function, int line, PointList* out) {
    const bool ok = luaToVec2Array(L, lo, &out->points, &out->count);
    if (!out->points) {
        out->count = 0;
        log("lua: ERROR: File %s: Line: %d, Function: %s", kSourceName, line, function);
        log("Invalid Native Object");
    }
    return ok;
}

// A Lua number as the engine's float, keeping values it must refuse (NaN, infinities, numbers beyond the
// float range) refusable rather than clamping them into range.
float asFloat(double d) {
    if (std::isfinite(d) && std::fabs(d) > FLT_MAX) return d > 0 ? INFINITY : -INFINITY;
    return static_cast<float>(d);
}

// ---- creators from points

// What the third argument of a creator is.
enum class Extra { Offset, Border };

// One creator from points: its names, its log lines for 1, 2 and 3 arguments, its default material, its
// third argument and the engine call.
struct PointsCreator {
    const char* name;
    const char* function;
    int lines[3];
    const PhysicsMaterial* defaultMaterial;
    Extra extra;
    const char* luaType;
    Ref* (*make)(const Vec2* points, int count, const PhysicsMaterial& material, const Vec2& offset,
                 float border);
};

const PointsCreator kBodyPolygon = {
    "createPolygon",
    "lua_cocos2dx_physics_PhysicsBody_createPolygon",
    {337, 368, 402},
    &PHYSICSBODY_MATERIAL_DEFAULT,
    Extra::Offset,
    "cc.PhysicsBody",
    [](const Vec2* p, int n, const PhysicsMaterial& m, const Vec2& offset, float) -> Ref* {
        return PhysicsBody::createPolygon(p, n, m, offset);
    }};

const PointsCreator kBodyEdgePolygon = {
    "createEdgePolygon",
    "lua_cocos2dx_physics_PhysicsBody_createEdgePolygon",
    {458, 489, 522},
    &PHYSICSBODY_MATERIAL_DEFAULT,
    Extra::Border,
    "cc.PhysicsBody",
    [](const Vec2* p, int n, const PhysicsMaterial& m, const Vec2&, float border) -> Ref* {
        return PhysicsBody::createEdgePolygon(p, n, m, border);
    }};

const PointsCreator kBodyEdgeChain = {
    "createEdgeChain",
    "lua_cocos2dx_physics_PhysicsBody_createEdgeChain",
    {578, 609, 642},
    &PHYSICSBODY_MATERIAL_DEFAULT,
    Extra::Border,
    "cc.PhysicsBody",
    [](const Vec2* p, int n, const PhysicsMaterial& m, const Vec2&, float border) -> Ref* {
        return PhysicsBody::createEdgeChain(p, n, m, border);
    }};

const PointsCreator kShapePolygon = {
    "create",
    "lua_cocos2dx_physics_PhysicsShapePolygon_create",
    {892, 913, 935},
    &PHYSICSSHAPE_MATERIAL_DEFAULT,
    Extra::Offset,
    "cc.PhysicsShapePolygon",
    [](const Vec2* p, int n, const PhysicsMaterial& m, const Vec2& offset, float) -> Ref* {
        return PhysicsShapePolygon::create(p, n, m, offset);
    }};

const PointsCreator kShapeEdgePolygon = {
    "create",
    "lua_cocos2dx_physics_PhysicsShapeEdgePolygon_create",
    {1325, 1345, 1367},
    &PHYSICSSHAPE_MATERIAL_DEFAULT,
    Extra::Border,
    "cc.PhysicsShapeEdgePolygon",
    [](const Vec2* p, int n, const PhysicsMaterial& m, const Vec2&, float border) -> Ref* {
        return PhysicsShapeEdgePolygon::create(p, n, m, border);
    }};

const PointsCreator kShapeEdgeChain = {
    "create",
    "lua_cocos2dx_physics_PhysicsShapeEdgeChain_create",
    {1412, 1432, 1454},
    &PHYSICSSHAPE_MATERIAL_DEFAULT,
    Extra::Border,
    "cc.PhysicsShapeEdgeChain",
    [](const Vec2* p, int n, const PhysicsMaterial& m, const Vec2&, float border) -> Ref* {
        return PhysicsShapeEdgeChain::create(p, n, m, border);
    }};

// points [, material [, offset or border width]]. Too few points give nil (the engine makes nothing).
template <const PointsCreator& C>
int createFromPoints(lua_State* L) {
    const int argc = argumentCount(L);
    if (argc < 1 || argc > 3) return wrongCount(L, CountMessage::SpaceAfterNewline, C.name, argc, 2);
    PointList list;
    if (!readPoints(L, 2, C.function, C.lines[argc - 1], &list)) return 0;
    PhysicsMaterial material = *C.defaultMaterial;
    if (argc >= 2 && !luaToPhysicsMaterial(L, 3, &material)) return 0;
    Vec2 offset;
    double border = 1.0;
    if (argc >= 3) {
        const bool ok = C.extra == Extra::Offset ? luaToVec2(L, 4, &offset) : luaToNumber(L, 4, &border);
        if (!ok) return 0;
    }
    Ref* made = C.make(list.points, list.count, material, offset, asFloat(border));
    objectToLua(L, C.luaType, made);
    return 1;
}

// ---- the shapes' points

// The shape's points as a new array of {x, y}; an empty one when no room can be had for them.
template <class Shape>
int pushPoints(lua_State* L, const char* type, const char* function) {
    Shape* shape = checkSelf<Shape>(L, type, function);
    const int argc = argumentCount(L);
    if (argc != 0) return wrongCount(L, CountMessage::SpaceBeforeNewline, "getPoints", argc, 1);
    const int count = shape->getPointsCount();
    Vec2* points = count > 0 ? new (std::nothrow) Vec2[count] : nullptr;
    if (!points) {
        lua_newtable(L);
        return 1;
    }
    shape->getPoints(points);
    vec2ArrayToLua(L, points, count);
    delete[] points;
    return 1;
}

int PhysicsShapeBox_getPoints(lua_State* L) {
    return pushPoints<PhysicsShapeBox>(L, "cc.PhysicsShapeBox",
                                       "lua_cocos2dx_physics_PhysicsShapeBox_getPoints");
}

int PhysicsShapeEdgeBox_getPoints(lua_State* L) {
    return pushPoints<PhysicsShapeEdgeBox>(L, "cc.PhysicsShapeEdgeBox",
                                           "lua_cocos2dx_physics_PhysicsShapeEdgeBox_getPoints");
}

int PhysicsShapePolygon_getPoints(lua_State* L) {
    return pushPoints<PhysicsShapePolygon>(L, "cc.PhysicsShapePolygon",
                                           "lua_cocos2dx_physics_PhysicsShapePolygon_getPoints");
}

int PhysicsShapeEdgePolygon_getPoints(lua_State* L) {
    return pushPoints<PhysicsShapeEdgePolygon>(L, "cc.PhysicsShapeEdgePolygon",
                                               "lua_cocos2dx_physics_PhysicsShapeEdgePolygon_getPoints");
}

int PhysicsShapeEdgeChain_getPoints(lua_State* L) {
    return pushPoints<PhysicsShapeEdgeChain>(L, "cc.PhysicsShapeEdgeChain",
                                             "lua_cocos2dx_physics_PhysicsShapeEdgeChain_getPoints");
}

// ---- polygon arithmetic

int PhysicsShapePolygon_calculateArea(lua_State* L) {
    const int argc = argumentCount(L);
    if (argc != 1) return wrongCount(L, CountMessage::SpaceAfterNewline, "calculateArea", argc, 2);
    PointList list;
    if (!readPoints(L, 2, "lua_cocos2dx_physics_PhysicsShapePolygon_calculateArea", 979, &list)) return 0;
    lua_pushnumber(L, PhysicsShapePolygon::calculateArea(list.points, list.count));
    return 1;
}

int PhysicsShapePolygon_calculateMoment(lua_State* L) {
    const int argc = argumentCount(L);
    if (argc != 2) return wrongCount(L, CountMessage::SpaceAfterNewline, "calculateMoment", argc, 3);
    double mass = 0.0;
    if (!luaToNumber(L, 2, &mass)) return 0;
    PointList list;
    if (!readPoints(L, 3, "lua_cocos2dx_physics_PhysicsShapePolygon_calculateMoment", 1023, &list)) return 0;
    lua_pushnumber(L, PhysicsShapePolygon::calculateMoment(asFloat(mass), list.points, list.count));
    return 1;
}

int PhysicsShape_getPolygonCenter(lua_State* L) {
    const int argc = argumentCount(L);
    if (argc != 1) return wrongCount(L, CountMessage::SpaceAfterNewline, "getPolygonCenter", argc, 2);
    PointList list;
    if (!readPoints(L, 2, "lua_cocos2dx_physics_PhysicsShape_getPolygonCenter", 763, &list)) return 0;
    vec2ToLua(L, PhysicsShape::getPolygonCenter(list.points, list.count));
    return 1;
}

int PhysicsShape_recenterPoints(lua_State* L) {
    const int argc = argumentCount(L);
    if (argc != 1 && argc != 2)
        return wrongCount(L, CountMessage::SpaceAfterNewline, "recenterPoints", argc, 2);
    PointList list;
    if (!readPoints(L, 2, "lua_cocos2dx_physics_PhysicsShape_recenterPoints", argc == 1 ? 698 : 719, &list))
        return 0;
    Vec2 center;
    if (argc == 2 && !luaToVec2(L, 3, &center)) return 0;
    PhysicsShape::recenterPoints(list.points, list.count, center);
    vec2ArrayToLua(L, list.points, list.count);
    return 1;
}

// ---- joints

int PhysicsBody_getJoints(lua_State* L) {
    PhysicsBody* body =
        checkSelf<PhysicsBody>(L, "cc.PhysicsBody", "lua_cocos2dx_physics_PhysicsBody_getJoints");
    expectCount(L, CountMessage::SpaceBeforeNewline, "getJoints", 0);
    pushPhysicsJoints(L, body->getJoints());
    return 1;
}

}  // namespace

const luaL_Reg kPhysicsBodyManualMethods[] = {
    {"getJoints", PhysicsBody_getJoints},
    {"createPolygon", createFromPoints<kBodyPolygon>},
    {"createEdgeChain", createFromPoints<kBodyEdgeChain>},
    {"createEdgePolygon", createFromPoints<kBodyEdgePolygon>},
    {nullptr, nullptr},
};

// The centre is there twice: scripts call it by both names.
const luaL_Reg kPhysicsShapeManualMethods[] = {
    {"recenterPoints", PhysicsShape_recenterPoints},
    {"getPolygonCenter", PhysicsShape_getPolygonCenter},
    {"getPolyonCenter", PhysicsShape_getPolygonCenter},
    {nullptr, nullptr},
};

const luaL_Reg kPhysicsShapeBoxManualMethods[] = {{"getPoints", PhysicsShapeBox_getPoints},
                                                  {nullptr, nullptr}};

const luaL_Reg kPhysicsShapeEdgeBoxManualMethods[] = {{"getPoints", PhysicsShapeEdgeBox_getPoints},
                                                      {nullptr, nullptr}};

const luaL_Reg kPhysicsShapePolygonManualMethods[] = {
    {"getPoints", PhysicsShapePolygon_getPoints},
    {"create", createFromPoints<kShapePolygon>},
    {"calculateArea", PhysicsShapePolygon_calculateArea},
    {"calculateMoment", PhysicsShapePolygon_calculateMoment},
    {nullptr, nullptr},
};

const luaL_Reg kPhysicsShapeEdgePolygonManualMethods[] = {
    {"getPoints", PhysicsShapeEdgePolygon_getPoints},
    {"create", createFromPoints<kShapeEdgePolygon>},
    {nullptr, nullptr},
};

const luaL_Reg kPhysicsShapeEdgeChainManualMethods[] = {
    {"getPoints", PhysicsShapeEdgeChain_getPoints},
    {"create", createFromPoints<kShapeEdgeChain>},
    {nullptr, nullptr},
};

}  // namespace manual

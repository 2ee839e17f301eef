// Hand-written methods of the physics world: its scene, and the point, rectangle and ray queries that call
// a Lua function for each shape found.
#include "ManualSupport.h"
#include "PhysicsManualMethods.h"

#include "LuaBasicConversions.h"
#include "LuaStack.h"

#include "physics/PhysicsShape.h"
#include "physics/PhysicsWorld.h"

#include "2d/Scene.h"

using namespace cocos2d;

namespace manual {

void physicsRayCastInfoToLua(lua_State* L, const PhysicsRayCastInfo& info) {
    if (!L) return;
    lua_newtable(L);
    lua_pushstring(L, "shape");
    if (info.shape)
        pushObject(L, info.shape, "cc.PhysicsShape");
    else
        lua_pushnil(L);
    lua_rawset(L, -3);
    const std::pair<const char*, const Vec2*> points[] = {
        {"start", &info.start}, {"ended", &info.end}, {"contact", &info.contact}, {"normal", &info.normal}};
    for (const auto& point : points) {
        lua_pushstring(L, point.first);
        vec2ToLua(L, *point.second);
        lua_rawset(L, -3);
    }
    lua_pushstring(L, "fraction");
    lua_pushnumber(L, info.fraction);
    lua_rawset(L, -3);
}

void pushPhysicsWorld(lua_State* L, PhysicsWorld* world) {
    objectToLua(L, "cc.PhysicsWorld", world);
}

namespace {

const char* const kWorld = "cc.PhysicsWorld";

int PhysicsWorld_getScene(lua_State* L) {
    PhysicsWorld* world = checkSelf<PhysicsWorld>(L, kWorld, "lua_cocos2dx_physics_PhysicsWorld_getScene");
    expectCount(L, CountMessage::SpaceBeforeNewline, "getScene", 0);
    objectToLua(L, "cc.Scene", world->getScene());
    return 1;
}

// Calls the query's function with the world and one more value that `pushFound` pushes; true when the
// function answers non-zero (nothing, false and 0 end the query).
template <class PushFound>
bool callQueryFunction(int handler, PhysicsWorld& world, PushFound pushFound) {
    LuaStack* stack = currentStack();
    lua_State* L = stack ? stack->getLuaState() : nullptr;
    if (!L) return false;
    pushPhysicsWorld(L, &world);
    pushFound(L);
    return stack->executeFunctionByHandler(handler, 2) != 0;
}

// The shape queries: a point or a rectangle read from the argument after the function, and the world's query
// that finds the shapes.
struct ShapeQuery {
    const char* functionName;
    const char* countName;
    bool (*read)(lua_State* L, int lo, Rect* area);  // a point is read as a rectangle of no size
    void (*run)(PhysicsWorld* world, const PhysicsWorld::PhysicsQueryPointFunc& func, const Rect& area);
};

const ShapeQuery kQueryPoint = {
    "lua_cocos2dx_physics_PhysicsWorld_queryPoint", "queryPoint",
    [](lua_State* L, int lo, Rect* area) { return luaToVec2(L, lo, &area->origin); },
    [](PhysicsWorld* world, const PhysicsWorld::PhysicsQueryPointFunc& func, const Rect& area) {
        world->queryPoint(func, area.origin, nullptr);
    }};

const ShapeQuery kQueryRect = {"lua_cocos2dx_physics_PhysicsWorld_queryRect", "queryRect",
                               [](lua_State* L, int lo, Rect* area) { return luaToRect(L, lo, area); },
                               [](PhysicsWorld* world, const PhysicsWorld::PhysicsQueryPointFunc& func,
                                  const Rect& area) { world->queryRect(func, area, nullptr); }};

// The function's reference lives for the call only: released after the query, and also when an argument
// does not convert.
int runShapeQuery(lua_State* L, const ShapeQuery& query) {
    PhysicsWorld* world = checkSelf<PhysicsWorld>(L, kWorld, query.functionName);
    const int argc = argumentCount(L);
    if (argc != 2) return wrongCount(L, CountMessage::SpaceBeforeNewline, query.countName, argc, 3);
    const int handler = refHandler(L, 2);
    Rect area;
    if (!query.read(L, 3, &area)) {
        releaseHandler(handler);
        return 0;
    }
    query.run(
        world,
        [handler](PhysicsWorld& w, PhysicsShape& shape, void*) {
            return callQueryFunction(handler, w,
                                     [&](lua_State* S) { pushObject(S, &shape, "cc.PhysicsShape"); });
        },
        area);
    releaseHandler(handler);
    lua_settop(L, 1);
    return 1;
}

int PhysicsWorld_queryPoint(lua_State* L) {
    return runShapeQuery(L, kQueryPoint);
}

int PhysicsWorld_queryRect(lua_State* L) {
    return runShapeQuery(L, kQueryRect);
}

int PhysicsWorld_rayCast(lua_State* L) {
    PhysicsWorld* world = checkSelf<PhysicsWorld>(L, kWorld, "lua_cocos2dx_physics_PhysicsWorld_rayCast");
    const int argc = argumentCount(L);
    if (argc != 3) return wrongCount(L, CountMessage::SpaceBeforeNewline, "rayCast", argc, 4);
    const int handler = refHandler(L, 2);
    Vec2 start, end;
    if (!luaToVec2(L, 3, &start) || !luaToVec2(L, 4, &end)) {
        releaseHandler(handler);
        return 0;
    }
    world->rayCast(
        [handler](PhysicsWorld& w, const PhysicsRayCastInfo& info, void*) {
            return callQueryFunction(handler, w, [&](lua_State* S) { physicsRayCastInfoToLua(S, info); });
        },
        start, end, nullptr);
    releaseHandler(handler);
    lua_settop(L, 1);
    return 1;
}

}  // namespace

const luaL_Reg kPhysicsWorldManualMethods[] = {
    {"getScene", PhysicsWorld_getScene},
    {"queryPoint", PhysicsWorld_queryPoint},
    {"queryRect", PhysicsWorld_queryRect},
    {"rayCast", PhysicsWorld_rayCast},
    {nullptr, nullptr},
};

}  // namespace manual

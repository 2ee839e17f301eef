// The navigation-mesh module's class rows and plain methods: meshes, their agents and their obstacles.
#include "ThreeDClasses.h"

#include "BindingSupport.h"
#include "ClassRows.h"
#include "LuaBasicConversions.h"

#include "navmesh/NavMesh.h"
#include "navmesh/NavMeshAgent.h"
#include "navmesh/NavMeshObstacle.h"

using namespace cocos2d;

namespace {

int NavMesh_create(lua_State* L) {
    const char* fn = "lua_cocos2dx_navmesh_NavMesh_create";
    bindings::expectArgumentCount(L, "cc.NavMesh:create", 1);
    objectToLua(L, "cc.NavMesh", NavMesh::create(bindings::checkString(L, 2, fn)));
    return 1;
}

const luaL_Reg kNavMeshMethods[] = {{"create", NavMesh_create}, {nullptr, nullptr}};

int NavMeshAgent_create(lua_State* L) {
    const char* fn = "lua_cocos2dx_navmesh_NavMeshAgent_create";
    bindings::expectArgumentCount(L, "cc.NavMeshAgent:create", 1);
    NavMeshAgentParam param;
    if (!luaToNavMeshAgentParam(L, 2, &param)) return bindings::invalidArguments(L, fn);
    objectToLua(L, "cc.NavMeshAgent", NavMeshAgent::create(param));
    return 1;
}

NavMeshAgent* agentSelf(lua_State* L, const char* fn) {
    return bindings::self<NavMeshAgent>(L, "cc.NavMeshAgent", fn);
}

int NavMeshAgent_stop(lua_State* L) {
    NavMeshAgent* self = agentSelf(L, "lua_cocos2dx_navmesh_NavMeshAgent_stop");
    bindings::expectArgumentCount(L, "cc.NavMeshAgent:stop", 0);
    self->stop();
    return 0;
}

int NavMeshAgent_getCurrentPosition(lua_State* L) {
    NavMeshAgent* self = agentSelf(L, "lua_cocos2dx_navmesh_NavMeshAgent_getCurrentPosition");
    bindings::expectArgumentCount(L, "cc.NavMeshAgent:getCurrentPosition", 0);
    vec3ToLua(L, self->getCurrentPosition());
    return 1;
}

const luaL_Reg kNavMeshAgentMethods[] = {
    {"create", NavMeshAgent_create},
    {"stop", NavMeshAgent_stop},
    {"getCurrentPosition", NavMeshAgent_getCurrentPosition},
    {nullptr, nullptr},
};

const char* const kObstacle = "cc.NavMeshObstacle";

int NavMeshObstacle_create(lua_State* L) {
    const char* fn = "lua_cocos2dx_navmesh_NavMeshObstacle_create";
    bindings::expectArgumentCount(L, "cc.NavMeshObstacle:create", 2);
    const float radius = bindings::checkFloat(L, 2, fn);
    objectToLua(L, kObstacle, NavMeshObstacle::create(radius, bindings::checkFloat(L, 3, fn)));
    return 1;
}

template <float (NavMeshObstacle::*Get)() const>
int obstacleNumber(lua_State* L, const char* name, const char* fn) {
    auto* obstacle = bindings::self<NavMeshObstacle>(L, kObstacle, fn);
    bindings::expectArgumentCount(L, name, 0);
    lua_pushnumber(L, (obstacle->*Get)());
    return 1;
}

template <void (NavMeshObstacle::*Set)(float)>
int setObstacleNumber(lua_State* L, const char* name, const char* fn) {
    auto* obstacle = bindings::self<NavMeshObstacle>(L, kObstacle, fn);
    bindings::expectArgumentCount(L, name, 1);
    (obstacle->*Set)(bindings::checkFloat(L, 2, fn));
    return 0;
}

int NavMeshObstacle_getRadius(lua_State* L) {
    return obstacleNumber<&NavMeshObstacle::getRadius>(L, "cc.NavMeshObstacle:getRadius",
                                                       "lua_cocos2dx_navmesh_NavMeshObstacle_getRadius");
}

int NavMeshObstacle_getHeight(lua_State* L) {
    return obstacleNumber<&NavMeshObstacle::getHeight>(L, "cc.NavMeshObstacle:getHeight",
                                                       "lua_cocos2dx_navmesh_NavMeshObstacle_getHeight");
}

int NavMeshObstacle_setRadius(lua_State* L) {
    return setObstacleNumber<&NavMeshObstacle::setRadius>(L, "cc.NavMeshObstacle:setRadius",
                                                          "lua_cocos2dx_navmesh_NavMeshObstacle_setRadius");
}

int NavMeshObstacle_setHeight(lua_State* L) {
    return setObstacleNumber<&NavMeshObstacle::setHeight>(L, "cc.NavMeshObstacle:setHeight",
                                                          "lua_cocos2dx_navmesh_NavMeshObstacle_setHeight");
}

int NavMeshObstacle_syncToObstacle(lua_State* L) {
    auto* obstacle =
        bindings::self<NavMeshObstacle>(L, kObstacle, "lua_cocos2dx_navmesh_NavMeshObstacle_syncToObstacle");
    bindings::expectArgumentCount(L, "cc.NavMeshObstacle:syncToObstacle", 0);
    obstacle->syncToObstacle();
    return 0;
}

const luaL_Reg kNavMeshObstacleMethods[] = {
    {"create", NavMeshObstacle_create},
    {"getRadius", NavMeshObstacle_getRadius},
    {"getHeight", NavMeshObstacle_getHeight},
    {"setRadius", NavMeshObstacle_setRadius},
    {"setHeight", NavMeshObstacle_setHeight},
    {"syncToObstacle", NavMeshObstacle_syncToObstacle},
    {nullptr, nullptr},
};

const bindings::ClassRow kNavMeshRows[] = {
    bindings::classRow<NavMesh>("cc.NavMesh", "NavMesh", "cc.Ref", kNavMeshMethods),
    bindings::classRow<NavMeshAgent>("cc.NavMeshAgent", "NavMeshAgent", "cc.Component", kNavMeshAgentMethods),
    bindings::classRow<NavMeshObstacle>(kObstacle, "NavMeshObstacle", "cc.Component",
                                        kNavMeshObstacleMethods),
};

}  // namespace

int registerNavMeshGeneratedClasses(lua_State* L) {
    return bindings::registerClassRows(L, kNavMeshRows);
}

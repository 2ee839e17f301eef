// The navigation-mesh module's class rows and plain methods: meshes, their agents and their obstacles.
#include "ThreeDClasses.h"

#include "BindingSupport.h"
#include "ClassRows.h"
#include "LuaBasicConversions.h"
#include "PlainMethods.h"

#include "navmesh/NavMesh.h"
#include "navmesh/NavMeshAgent.h"
#include "navmesh/NavMeshObstacle.h"

using namespace cocos2d;

namespace {

// There is no receiver check, yet the string is read from index 2. Scripts therefore call it as
// cc.NavMesh:create(name), with the class table at index 1 and one argument counted after it.
int NavMesh_create(lua_State* L) {
    const char* fn = "lua_cocos2dx_navmesh_NavMesh_create";
    bindings::expectArgumentCount(L, "cc.NavMesh:create", 1);
    // NavMesh::create's result is pushed as it stands, under the cc.NavMesh class name.
    objectToLua(L, "cc.NavMesh", NavMesh::create(bindings::checkString(L, 2, fn)));
    return 1;
}

const luaL_Reg kNavMeshMethods[] = {{"create", NavMesh_create}, {nullptr, nullptr}};

// This is a creator like NavMesh_create: no receiver, and one argument at index 2.
int NavMeshAgent_create(lua_State* L) {
    const char* fn = "lua_cocos2dx_navmesh_NavMeshAgent_create";
    bindings::expectArgumentCount(L, "cc.NavMeshAgent:create", 1);
    // param starts default-constructed and is filled by luaToNavMeshAgentParam from index 2. When
    // that conversion reports false, the function returns invalidArguments's result and no agent
    // is made.
    NavMeshAgentParam param;
    if (!luaToNavMeshAgentParam(L, 2, &param)) return bindings::invalidArguments(L, fn);
    objectToLua(L, "cc.NavMeshAgent", NavMeshAgent::create(param));
    return 1;
}

// AGENT and OBSTACLE are string-literal macros used only by the PLAIN_* lines. Each is undefined
// right after its lines, so the short names do not leak into the rest of the file.
#define AGENT "cc.NavMeshAgent"
PLAIN_ACTION(navmesh_NavMeshAgent, NavMeshAgent, AGENT, stop)
PLAIN_GETTER(navmesh_NavMeshAgent, NavMeshAgent, AGENT, getCurrentPosition, vec3ToLua)
#undef AGENT

const luaL_Reg kNavMeshAgentMethods[] = {
    {"create", NavMeshAgent_create},
    {"stop", navmesh_NavMeshAgent_stop},
    {"getCurrentPosition", navmesh_NavMeshAgent_getCurrentPosition},
    {nullptr, nullptr},
};

// This holds the same class name as the OBSTACLE macro below. The two are spelled out separately,
// so renaming the class means changing both.
const char* const kObstacle = "cc.NavMeshObstacle";

int NavMeshObstacle_create(lua_State* L) {
    const char* fn = "lua_cocos2dx_navmesh_NavMeshObstacle_create";
    bindings::expectArgumentCount(L, "cc.NavMeshObstacle:create", 2);
    // radius is read into a local first because C++ leaves the evaluation order of function
    // arguments unspecified. This way index 2 is always checked before index 3, so a call with two
    // bad numbers reports the radius.
    const float radius = bindings::checkFloat(L, 2, fn);
    objectToLua(L, kObstacle, NavMeshObstacle::create(radius, bindings::checkFloat(L, 3, fn)));
    return 1;
}

#define OBSTACLE "cc.NavMeshObstacle"
PLAIN_GETTER(navmesh_NavMeshObstacle, NavMeshObstacle, OBSTACLE, getRadius, bindings::pushNumber)
PLAIN_GETTER(navmesh_NavMeshObstacle, NavMeshObstacle, OBSTACLE, getHeight, bindings::pushNumber)
PLAIN_SETTER(navmesh_NavMeshObstacle, NavMeshObstacle, OBSTACLE, setRadius, bindings::checkFloat)
PLAIN_SETTER(navmesh_NavMeshObstacle, NavMeshObstacle, OBSTACLE, setHeight, bindings::checkFloat)
PLAIN_ACTION(navmesh_NavMeshObstacle, NavMeshObstacle, OBSTACLE, syncToObstacle)
#undef OBSTACLE

const luaL_Reg kNavMeshObstacleMethods[] = {
    {"create", NavMeshObstacle_create},
    {"getRadius", navmesh_NavMeshObstacle_getRadius},
    {"getHeight", navmesh_NavMeshObstacle_getHeight},
    {"setRadius", navmesh_NavMeshObstacle_setRadius},
    {"setHeight", navmesh_NavMeshObstacle_setHeight},
    {"syncToObstacle", navmesh_NavMeshObstacle_syncToObstacle},
    {nullptr, nullptr},
};

// No row here derives from another, so their order does not matter. cc.Ref and cc.Component are
// defined outside this file and must already be registered.
const bindings::ClassRow kNavMeshRows[] = {
    bindings::classRow<NavMesh>("cc.NavMesh", "NavMesh", "cc.Ref", kNavMeshMethods),
    bindings::classRow<NavMeshAgent>("cc.NavMeshAgent", "NavMeshAgent", "cc.Component", kNavMeshAgentMethods),
    bindings::classRow<NavMeshObstacle>(kObstacle, "NavMeshObstacle", "cc.Component",
                                        kNavMeshObstacleMethods),
};

}  // namespace

// Unlike registerMenuClasses, this passes registerClassRows's own result back to the caller.
int registerNavMeshGeneratedClasses(lua_State* L) {
    return bindings::registerClassRows(L, kNavMeshRows);
}

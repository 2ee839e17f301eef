// The navigation-mesh module's class rows and plain methods: meshes and their agents.
#include "ThreeDClasses.h"

#include "BindingSupport.h"
#include "ClassRows.h"
#include "LuaBasicConversions.h"

#include "navmesh/NavMesh.h"
#include "navmesh/NavMeshAgent.h"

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

const bindings::ClassRow kNavMeshRows[] = {
    bindings::classRow<NavMesh>("cc.NavMesh", "NavMesh", "cc.Ref", kNavMeshMethods),
    bindings::classRow<NavMeshAgent>("cc.NavMeshAgent", "NavMeshAgent", "cc.Component", kNavMeshAgentMethods),
};

}  // namespace

int registerNavMeshGeneratedClasses(lua_State* L) {
    return bindings::registerClassRows(L, kNavMeshRows);
}

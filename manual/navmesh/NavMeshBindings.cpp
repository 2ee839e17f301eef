// cc.NavMeshAgent:move: walks the agent towards a destination, telling a Lua function about its progress.
#include "NavMeshManual.h"

#include "cocos2d/ManualSupport.h"

#include "LuaBasicConversions.h"
#include "LuaScriptHandlerMgr.h"
#include "LuaStack.h"

#include "navmesh/NavMeshAgent.h"

using namespace cocos2d;

namespace manual {

namespace {

void reportProgress(int handler, NavMeshAgent* agent, float progress) {
    LuaStack* stack = currentStack();
    lua_State* L = stack ? stack->getLuaState() : nullptr;
    if (!L) return;
    objectToLua(L, "cc.NavMeshAgent", agent);
    lua_pushnumber(L, progress);
    stack->executeFunctionByHandler(handler, 2);
}

int NavMeshAgent_move(lua_State* L) {
    const char* name = "cc.NavMeshAgent:move";
    NavMeshAgent* self = checkSelf<NavMeshAgent>(L, "cc.NavMeshAgent", name);
    int argc = argumentCount(L);
    if (argc != 1 && argc != 2) return wrongCount(L, CountMessage::SpaceBeforeNewline, name, argc, 1);
    Vec3 destination;
    // The destination is checked before a function is referenced, so a refused call keeps no reference.
    if (!luaToVec3(L, 2, &destination))
        return bindings::invalidArguments(L, "lua_cocos2dx_navmesh_NavMeshAgent_move");
    if (argc == 1) {
        self->move(destination);
    } else {
        int handler = refHandler(L, 3);
        // Released with the agent's other handlers when the agent is destroyed.
        ScriptHandlerMgr::getInstance()->addCustomHandler(static_cast<Ref*>(self), handler);
        self->move(destination, [handler](NavMeshAgent* agent, float progress) {
            reportProgress(handler, agent, progress);
        });
    }
    lua_settop(L, 1);
    return 1;
}

const luaL_Reg kNavMeshAgentMethods[] = {{"move", NavMeshAgent_move}, {nullptr, nullptr}};

}  // namespace

int registerNavMeshModule(lua_State* L) {
    if (!L) return 0;
    if (globalsAreTable(L)) addMethods(L, "cc.NavMeshAgent", kNavMeshAgentMethods);
    return 1;
}

}  // namespace manual

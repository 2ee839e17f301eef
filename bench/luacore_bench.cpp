// Calls into Lua by handler id and object pushes, each beside the bare Lua API sequence it builds on.
#include "EngineBindingInstallers.h"
#include "LuaEngine.h"
#include "LuaObjectConversions.h"

#include "2d/Node.h"
#include "base/AutoreleasePool.h"

#include <benchmark/benchmark.h>

using namespace cocos2d;

namespace {

struct Host {
    Host() {
        bindings::registerEngineBindingInstallers();
        engine = LuaEngine::getInstance();
        stack = engine->getLuaStack();
        L = stack->getLuaState();
        luaL_dostring(L, "function __G__TRACKBACK__(m) return m end");
        luaL_dostring(L, "return function(a, b) return a + b end");
        handler = toluafix_ref_function(L, -1, 0);
        registryRef = luaL_ref(L, LUA_REGISTRYINDEX);  // the same function under a plain registry reference
        node = Node::create();
        node->retain();
        PoolManager::getInstance()->drain();
    }
    LuaEngine* engine;
    LuaStack* stack;
    lua_State* L;
    int handler;
    int registryRef;
    Node* node;
};

Host& host() {
    static Host h;
    return h;
}

void BM_ExecuteFunctionByHandler(benchmark::State& state) {
    Host& h = host();
    for (auto _ : state) {
        h.stack->pushInt(1);
        h.stack->pushInt(2);
        benchmark::DoNotOptimize(h.stack->executeFunctionByHandler(h.handler, 2));
    }
}
BENCHMARK(BM_ExecuteFunctionByHandler);

// The floor: what any call of a kept function with a message handler must do.
void BM_BareProtectedCall(benchmark::State& state) {
    Host& h = host();
    lua_State* L = h.L;
    for (auto _ : state) {
        int top = lua_gettop(L);
        lua_getglobal(L, "__G__TRACKBACK__");
        lua_rawgeti(L, LUA_REGISTRYINDEX, h.registryRef);
        lua_pushinteger(L, 1);
        lua_pushinteger(L, 2);
        lua_pcall(L, 2, 1, top + 1);
        benchmark::DoNotOptimize(lua_tointeger(L, -1));
        lua_settop(L, top);
    }
}
BENCHMARK(BM_BareProtectedCall);

void BM_PushKnownObject(benchmark::State& state) {
    Host& h = host();
    for (auto _ : state) {
        objectToLua(h.L, "cc.Node", h.node);
        lua_pop(h.L, 1);
    }
}
BENCHMARK(BM_PushKnownObject);

void BM_PlainPushUsertype(benchmark::State& state) {
    Host& h = host();
    for (auto _ : state) {
        tolua_pushusertype(h.L, static_cast<Ref*>(h.node), "cc.Node");
        lua_pop(h.L, 1);
    }
}
BENCHMARK(BM_PlainPushUsertype);

}  // namespace

BENCHMARK_MAIN();

// A fresh LuaEngine with every registered module per test; the Lua stack must be balanced afterwards.
#pragma once

#include "EngineBindingInstallers.h"
#include "ManualBindingInstallers.h"
#include "LuaEngine.h"
#include "LuaSnippets.h"
#include "tolua_fix.h"

#include "base/AutoreleasePool.h"
#include "base/Director.h"
#include "base/ScriptSupport.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <string>

// The binding installers' slots, filled once per process as the program's start fills them.
inline void fillBindingInstallers() {
    static const bool filled =
        (bindings::registerEngineBindingInstallers(), manual::registerManualBindingInstallers(), true);
    (void)filled;
}

class LuaTest : public ::testing::Test {
protected:
    void SetUp() override {
        fillBindingInstallers();
        // As in the program, the director exists before any worker thread could be the first to reach it.
        cocos2d::Director::getInstance();
        startLua();
    }

    void TearDown() override {
        EXPECT_EQ(lua_gettop(L), baseTop) << "the Lua stack is not balanced";
        stopLua();
    }

    void startLua() {
        engine = cocos2d::LuaEngine::getInstance();
        cocos2d::ScriptEngineManager::getInstance()->setScriptEngine(engine);
        stack = engine->getLuaStack();
        L = stack->getLuaState();
        // As the shell's Lua start does: the extension modules after the core.
        cocos2d::registerLuaModules(L);
        baseTop = lua_gettop(L);
    }

    void stopLua() {
        cocos2d::ScriptEngineManager::getInstance()->removeScriptEngine();
        cocos2d::PoolManager::getInstance()->drain();
        engine = nullptr;
        stack = nullptr;
        L = nullptr;
    }

    // A restart as the shell does it: the engine, its stack and its state go; a new one comes.
    void restartLua() {
        stopLua();
        startLua();
    }

    void run(const std::string& code) { luaRun(L, code); }
    std::string eval(const std::string& expr) { return luaEval(L, expr); }
    std::string errorOf(const std::string& code) { return luaErrorOf(L, code); }

    // Stores a Lua function defined by `code` (an expression) and gives its handler id.
    int refFunction(const std::string& code) {
        const int top = lua_gettop(L);
        const int id = luaPush(L, code) ? toluafix_ref_function(L, -1, 0) : 0;
        lua_settop(L, top);
        return id;
    }

    cocos2d::LuaEngine* engine = nullptr;
    cocos2d::LuaStack* stack = nullptr;
    lua_State* L = nullptr;
    int baseTop = 0;
};

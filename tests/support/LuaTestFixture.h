// A fresh LuaEngine with every registered module per test; the Lua stack must be balanced afterwards.
#pragma once

#include "EngineBindingInstallers.h"
#include "ManualBindingInstallers.h"
#include "LuaEngine.h"
#include "tolua_fix.h"

#include "base/AutoreleasePool.h"
#include "base/Director.h"
#include "base/ScriptSupport.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <string>

class LuaTest : public ::testing::Test {
protected:
    void SetUp() override {
        static const bool installersFilled =
            (bindings::registerEngineBindingInstallers(), manual::registerManualBindingInstallers(), true);
        (void)installersFilled;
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

    // Runs a snippet that must not fail; the failure text names the Lua error.
    void run(const std::string& code) {
        int top = lua_gettop(L);
        if (luaL_dostring(L, code.c_str()) != 0) {
            ADD_FAILURE() << "Lua error: " << lua_tostring(L, -1) << "\nin: " << code;
        }
        lua_settop(L, top);
    }

    // The value of a Lua expression as text (tostring).
    std::string eval(const std::string& expr) {
        int top = lua_gettop(L);
        std::string code = "return tostring(" + expr + ")";
        std::string out;
        if (luaL_dostring(L, code.c_str()) != 0)
            out = std::string("<error: ") + lua_tostring(L, -1) + ">";
        else
            out = lua_tostring(L, -1) ? lua_tostring(L, -1) : "<nil>";
        lua_settop(L, top);
        return out;
    }

    // The error text of a snippet that must fail, without the position of the calling line that Lua puts
    // in front ("<no error>" when it ran through).
    std::string errorOf(const std::string& code) {
        int top = lua_gettop(L);
        std::string out = "<no error>";
        if (luaL_dostring(L, code.c_str()) != 0)
            out = lua_tostring(L, -1) ? lua_tostring(L, -1) : "<non-text>";
        lua_settop(L, top);
        const std::string position = "\"]:1: ";
        size_t at = out.find(position);
        if (out.rfind("[string \"", 0) == 0 && at != std::string::npos) out.erase(0, at + position.size());
        return out;
    }

    // Stores a Lua function defined by `code` (an expression) and gives its handler id.
    int refFunction(const std::string& code) {
        int top = lua_gettop(L);
        std::string chunk = "return " + code;
        if (luaL_dostring(L, chunk.c_str()) != 0) {
            ADD_FAILURE() << lua_tostring(L, -1);
            lua_settop(L, top);
            return 0;
        }
        int id = toluafix_ref_function(L, -1, 0);
        lua_settop(L, top);
        return id;
    }

    cocos2d::LuaEngine* engine = nullptr;
    cocos2d::LuaStack* stack = nullptr;
    lua_State* L = nullptr;
    int baseTop = 0;
};

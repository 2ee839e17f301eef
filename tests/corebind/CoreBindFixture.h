// A fresh Lua engine with the hand-written core bindings installed, a running scene, and helpers to read
// errors and the function reference table.
#pragma once

#include "../luacore/LuaTestFixture.h"
#include "LuaObjectConversions.h"
#include "ManualBindingInstallers.h"

#include "2d/Scene.h"
#include "base/Director.h"

#include "TestHooks.h"

#include <string>

class CoreBindTest : public LuaTest {
protected:
    void SetUp() override {
        static const bool installersFilled = (manual::registerManualBindingInstallers(), true);
        (void)installersFilled;
        LuaTest::SetUp();
        scene = cocos2d::Scene::create();
        cocos2d::Director::getInstance()->runWithScene(scene);
        run("scene = cc.Director:getInstance():getRunningScene()");
    }

    void TearDown() override {
        run("scene = nil");
        scene = nullptr;
        cocos2d::testhooks::resetDirector();
        cocos2d::testhooks::drainPool();
        LuaTest::TearDown();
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

    // Function references held in the reference table.
    int referencedFunctions() {
        int top = lua_gettop(L);
        toluafix_push_mapping(L, TOLUA_REFID_FUNCTION_MAPPING);
        int n = 0;
        if (lua_istable(L, -1)) {
            lua_pushnil(L);
            while (lua_next(L, -2) != 0) {
                ++n;
                lua_pop(L, 1);
            }
        }
        lua_settop(L, top);
        return n;
    }

    cocos2d::Scene* scene = nullptr;
};

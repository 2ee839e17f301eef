// A fresh Lua engine with the hand-written core bindings installed, a running scene, and helpers to read
// errors and the function reference table.
#pragma once

#include "LuaTestFixture.h"
#include "LuaObjectConversions.h"
#include "LuaReferences.h"

#include "2d/Scene.h"
#include "base/Director.h"

#include "TestHooks.h"

#include <string>

class CoreBindTest : public LuaTest {
protected:
    void SetUp() override {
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

    // The engine object a Lua global holds; null when it holds none of that class.
    template <class T>
    T* global(const char* name, const char* type) {
        lua_getglobal(L, name);
        T* out = nullptr;
        if (!luaToObject(L, lua_gettop(L), type, &out)) out = nullptr;
        lua_pop(L, 1);
        return out;
    }

    // Function references held in the reference table.
    int referencedFunctions() { return ::referencedFunctions(L); }

    cocos2d::Scene* scene = nullptr;
};

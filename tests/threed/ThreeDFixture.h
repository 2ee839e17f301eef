// A running scene for the 3D engine tests, the fixture files, and a Lua engine with every module for the
// binding tests.
#pragma once

#include "CoreBindFixture.h"

#include "2d/Scene.h"
#include "base/AutoreleasePool.h"
#include "base/Director.h"

#include "TestHooks.h"

#include <gtest/gtest.h>

#include <string>

namespace threed {

inline std::string fixture(const std::string& name) {
    return std::string(HALVORA_SOURCE_DIR) + "/tests/fixtures/threed/" + name;
}

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = cocos2d::Scene::create();
        cocos2d::Director::getInstance()->runWithScene(scene);
    }
    void TearDown() override {
        scene = nullptr;
        cocos2d::testhooks::resetDirector();
        cocos2d::testhooks::drainPool();
    }
    cocos2d::Scene* scene = nullptr;
};

}  // namespace threed

namespace threed {

// The binding tests: a Lua engine with every module and a running scene (from the core binding tests).
class BindTest : public CoreBindTest {
protected:
    template <class T>
    void setGlobal(const char* name, T* object, const char* type) {
        objectToLua(L, type, object);
        lua_setglobal(L, name);
    }

    // Runs `code` and gives the number of values it returned.
    int resultCount(const std::string& code) {
        int top = lua_gettop(L);
        if (luaL_dostring(L, code.c_str()) != 0) {
            ADD_FAILURE() << lua_tostring(L, -1);
            lua_settop(L, top);
            return -1;
        }
        int n = lua_gettop(L) - top;
        lua_settop(L, top);
        return n;
    }
};

}  // namespace threed

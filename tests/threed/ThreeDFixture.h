// A running scene for the 3D engine tests, the fixture files, and a Lua engine with every module for the
// binding tests.
#pragma once

#include "../corebind/CoreBindFixture.h"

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

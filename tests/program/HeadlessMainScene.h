// The main scene run headless for the tests of its Lua start and restart: a settings file, a writable folder,
// a scripts folder whose Halvora/hvMain.lua each test writes, and the Director running the scene.
#pragma once

#include "MainScene.h"

#include "ProgramHarness.h"

#include "LuaEngine.h"

#include "TestHooks.h"
#include "base/Director.h"
#include "base/ScriptSupport.h"
#include "platform/FileUtils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace program_test {

// The Lua state of the script engine now set; null when none is.
inline lua_State* currentState() {
    cocos2d::LuaEngine* engine = cocos2d::LuaEngine::getInstanceIfExists();
    return engine ? engine->getLuaStack()->getLuaState() : nullptr;
}

class HeadlessMainSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The script key comes from the settings file the test run names.
        ::setenv("HALVORA_SETTINGS", HALVORA_SOURCE_DIR "/tests/fixtures/settings.json", 0);
        cocos2d::FileUtils* files = cocos2d::FileUtils::getInstance();
        files->setWritablePath(writable.path());
        files->setSearchPaths({scripts.path()});
        makeFolders(scripts.path() + "Halvora");
        scene = MainScene::getInstance();
        ASSERT_NE(scene, nullptr);
        cocos2d::Director::getInstance()->runWithScene(scene);
    }

    void TearDown() override {
        cocos2d::ScriptEngineManager::getInstance()->removeScriptEngine();
        cocos2d::testhooks::resetDirector();
        cocos2d::testhooks::drainPool();
        cocos2d::FileUtils::getInstance()->setWritablePath("");
    }

    void writeMainScript(const std::string& code) { writeFile(scripts.path() + "Halvora/hvMain.lua", code); }

    TempDir scripts;
    TempDir writable;
    MainScene* scene = nullptr;
};

}  // namespace program_test

// A fresh Lua state with the gg library, a documents folder of its own, and helpers to pump the main thread.
#pragma once

#include "LuaTestFixture.h"

#include "CppLua/lua_global_api.h"
#include "MTNotificationQueue.h"

#include "FramePump.h"
#include "LuaSnippets.h"
#include "ScratchFolder.h"
#include "platform/FileUtils.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

class GgTest : public LuaTest {
protected:
    void SetUp() override {
        LuaTest::SetUp();
        ASSERT_FALSE(documentsFolder.path().empty());
        ::setenv("XDG_DOCUMENTS_DIR", documents.c_str(), 1);
        // A writable folder of its own too, so test processes running side by side never share ".zare99".
        savedWritable = cocos2d::FileUtils::getInstance()->getWritablePath();
        std::filesystem::create_directories(documents / "writable");
        cocos2d::FileUtils::getInstance()->setWritablePath((documents / "writable").string() + "/");
        luaopen_gg(L);
        lua_pop(L, 1);
        baseTop = lua_gettop(L);
    }

    void TearDown() override {
        LuaTest::TearDown();
        ::unsetenv("XDG_DOCUMENTS_DIR");
        cocos2d::FileUtils::getInstance()->setWritablePath(savedWritable);
    }

    std::string vmidPath() const { return (documents / ".zare99").string(); }

    void writeVmidFile(const std::string& content) { std::ofstream(vmidPath(), std::ios::binary) << content; }

    // Frames with the notification drain, which the program's scene runs and these tests have not.
    static bool pumpUntil(const std::function<bool()>& predicate, double seconds = kWaitSeconds) {
        return ::pumpUntil(
            [&] {
                MTNotificationQueue::getInstance()->dispatchNotifications(0.0f);
                return predicate();
            },
            seconds);
    }

    // Runs a chunk and gives its results as one text: "n:v1,v2,..." (tostring of each), or "error:<message>".
    std::string results(const std::string& chunk) { return luaResults(L, chunk); }

    ScratchFolder documentsFolder{"gg_documents"};
    // Without the final "/".
    std::filesystem::path documents = std::filesystem::path(documentsFolder.path()).parent_path();
    std::string savedWritable;
};

// A headless host for the hv library and cs.Socket: the main scene running, a fresh Lua state with gg, hv and
// note (LuaNotes.h), frames stepped by hand, and helpers to read what the game-server peer received.
#pragma once

#include "FramePump.h"
#include "GamePeerScenarios.h"

#include "CppLua/LuaSocketSet.h"
#include "CppLua/lua_cs_socket.h"
#include "CppLua/lua_global_api.h"
#include "CppLua/lua_hv.h"
#include "MainScene.h"

#include "LuaEngine.h"

#include "LuaNotes.h"
#include "LuaSnippets.h"
#include "LuaTestFixture.h"
#include "TestHooks.h"
#include "base/AutoreleasePool.h"
#include "base/Director.h"
#include "base/ScriptSupport.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <cstdlib>
#include <map>
#include <regex>
#include <string>
#include <vector>

class HvTest : public ::testing::Test {
protected:
    void SetUp() override {
        fillBindingInstallers();
        notes().clear();
        scene = MainScene::getInstance();
        ASSERT_NE(scene, nullptr);
        cocos2d::Director::getInstance()->runWithScene(scene);
        cocos2d::testhooks::stepFrame();
        cocos2d::LuaEngine* engine = cocos2d::LuaEngine::getInstance();
        cocos2d::ScriptEngineManager::getInstance()->setScriptEngine(engine);
        lua_State* L = state();
        cocos2d::registerLuaModules(L);
        luaopen_gg(L);
        luaopen_hv(L);
        lua_settop(L, 0);
        lua_register(L, "note", note);
    }

    void TearDown() override {
        if (lua_State* L = state()) {
            EXPECT_EQ(lua_gettop(L), 0) << "the Lua stack is not balanced";
        }
        CloseLuaSocketsForRestart();
        cocos2d::ScriptEngineManager::getInstance()->removeScriptEngine();
        cocos2d::testhooks::resetDirector();
        cocos2d::testhooks::drainPool();
    }

    // The current state: a restart replaces it.
    static lua_State* state() {
        cocos2d::LuaEngine* engine = cocos2d::LuaEngine::getInstanceIfExists();
        return engine && engine->getLuaStack() ? engine->getLuaStack()->getLuaState() : nullptr;
    }

    void run(const std::string& code) {
        lua_State* L = state();
        ASSERT_NE(L, nullptr);
        luaRun(L, code);
    }

    // The results of a chunk as "n:v1,v2,..." (tostring of each), or "error:<message>".
    std::string results(const std::string& chunk) { return luaResults(state(), chunk); }

    std::string eval(const std::string& expr) {
        std::string out = results(expr);
        return out.compare(0, 2, "1:") == 0 ? out.substr(2) : out;
    }

    // Packets the peer received on a connection, as "main/sub/body-hex", probes of the keep-alive left out.
    static std::vector<std::string> received(GamePeer& peer, int conn) {
        static const std::regex field(R"re("(body|conn|main|sub)": ("[0-9a-f]*"|\d+))re");
        std::vector<std::string> packets;
        for (const std::string& line : peer.linesWith({"\"ev\": \"recv\""})) {
            std::map<std::string, std::string> values;
            for (std::sregex_iterator it(line.begin(), line.end(), field), end; it != end; ++it) {
                std::string value = (*it)[2];
                if (!value.empty() && value.front() == '"') value = value.substr(1, value.size() - 2);
                values[(*it)[1]] = value;
            }
            if (values["conn"] != std::to_string(conn)) continue;
            if (values["main"] == "0" && values["sub"] == "3") continue;
            packets.push_back(values["main"] + "/" + values["sub"] + "/" + values["body"]);
        }
        return packets;
    }

    static bool peerSaw(GamePeer& peer, const std::vector<std::string>& fragments) {
        return !peer.linesWith(fragments).empty();
    }

    MainScene* scene = nullptr;
};

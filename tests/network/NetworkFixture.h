// A fresh Lua engine with every module (the network module among them), frames stepped until a condition
// holds, and the Lua error text of a snippet.
#pragma once

#include "../luacore/LuaTestFixture.h"
#include "LocalServer.h"

#include "network/HttpClient.h"
#include "network/WebSocket.h"

#include "TestHooks.h"

#include <curl/curl.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

class NetworkTest : public LuaTest {
protected:
    static void SetUpTestSuite() {
        // The program initialises libcurl once at start; the tests do it here, before any transfer thread.
        static const bool curlReady = (curl_global_init(CURL_GLOBAL_DEFAULT), true);
        (void)curlReady;
    }

    void SetUp() override {
        LuaTest::SetUp();
        refsBefore = cocos2d::testhooks::liveRefs();
        cocos2d::network::HttpClient::getInstance()->setLimits(cocos2d::network::NetworkLimits{});
        cocos2d::network::WebSocket::setLimits(cocos2d::network::NetworkLimits{});
    }

    void TearDown() override {
        // Answers still on their way are delivered (or dropped) before the next test starts.
        pumpUntil([] { return cocos2d::network::HttpClient::getInstance()->getInFlightCount() == 0; }, 15.0);
        cocos2d::network::HttpClient::getInstance()->setLimits(cocos2d::network::NetworkLimits{});
        cocos2d::network::WebSocket::setLimits(cocos2d::network::NetworkLimits{});
        LuaTest::TearDown();
    }

    // Steps frames (sleeping a millisecond between them) until `done` holds or `seconds` pass.
    static bool pumpUntil(const std::function<bool()>& done, double seconds = 10.0) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() >= deadline) return false;
            cocos2d::testhooks::stepFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // Steps frames until the Lua expression is true.
    bool pumpUntilLua(const std::string& expr, double seconds = 10.0) {
        return pumpUntil([&] { return eval(expr) == "true"; }, seconds);
    }

    // The error text of a snippet that must fail, without the chunk position Lua puts in front.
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

    unsigned long refsBefore = 0;
};

// A fresh Lua engine with every module (the network module among them), frames stepped until a Lua condition
// holds, and the same with a local peer.
#pragma once

#include "LuaTestFixture.h"
#include "FramePump.h"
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

    // Steps frames until the Lua expression is true.
    bool pumpUntilLua(const std::string& expr, double seconds = kWaitSeconds) {
        return pumpUntil([&] { return eval(expr) == "true"; }, seconds);
    }

    unsigned long refsBefore = 0;
};

// A NetworkTest with a local peer of one kind, whose address the Lua global `base` holds.
template <LocalServer::Kind kind>
class ServedNetworkTest : public NetworkTest {
protected:
    void SetUp() override {
        NetworkTest::SetUp();
        ASSERT_TRUE(server.started());
        run("base = '" + server.url("") + "'");
    }

    LocalServer server{kind};
};

// The hand-written bindings' Lua host with a running scene, a Lua log that handlers append to, and helpers to
// dispatch engine events and reach the listeners scripts made.
#pragma once

#include "CoreBindFixture.h"
#include "LuaLog.h"

#include "LuaScriptHandlerMgr.h"

#include "base/EventDispatcher.h"

#include <string>

class ListenerTest : public CoreBindTest {
protected:
    void SetUp() override {
        CoreBindTest::SetUp();
        run(R"(
            log = {}
            function note(...) log[#log + 1] = table.concat({...}, " ") end
            dispatcher = cc.Director:getInstance():getEventDispatcher()
        )");
    }

    void TearDown() override {
        run("log = nil; note = nil; dispatcher = nil");
        CoreBindTest::TearDown();
    }

    // What the handlers noted, in call order, entries joined by "|".
    std::string noted() { return readLuaLog(L, "|"); }

    cocos2d::EventDispatcher* dispatcher() { return cocos2d::Director::getInstance()->getEventDispatcher(); }

    static int handlerOf(void* object, int type) {
        return cocos2d::ScriptHandlerMgr::getInstance()->getObjectHandler(object, type);
    }
};

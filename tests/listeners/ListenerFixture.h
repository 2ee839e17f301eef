// The hand-written bindings' Lua host with a running scene, a Lua log that handlers append to, and helpers to
// dispatch engine events and reach the listeners scripts made.
#pragma once

#include "../corebind/CoreBindFixture.h"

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
    std::string noted() { return eval("table.concat(log, '|')"); }

    cocos2d::EventDispatcher* dispatcher() { return cocos2d::Director::getInstance()->getEventDispatcher(); }

    // The engine object a Lua global holds; null when it holds none of that class.
    template <class T>
    T* global(const char* name, const char* type) {
        lua_getglobal(L, name);
        T* out = nullptr;
        luaToObject(L, -1, type, &out);
        lua_pop(L, 1);
        return out;
    }

    static int handlerOf(void* object, int type) {
        return cocos2d::ScriptHandlerMgr::getInstance()->getObjectHandler(object, type);
    }
};

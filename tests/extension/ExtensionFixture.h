// The binding fixture with a headless view that turns touches into dispatcher events, for controls, scroll
// views and table views in the running scene.
#pragma once

#include "CoreBindFixture.h"
#include "LuaLog.h"

#include "LuaScriptHandlerMgr.h"

#include "platform/GLView.h"

#include <cstdint>
#include <string>

class ExtensionTest : public CoreBindTest {
protected:
    void SetUp() override {
        CoreBindTest::SetUp();
        view = new cocos2d::GLView();
        run("log = {}; function rec(s) log[#log + 1] = s end");
    }

    void TearDown() override {
        run("log = nil; rec = nil");
        view->release();
        view = nullptr;
        CoreBindTest::TearDown();
    }

    // The recorded lines, joined by spaces; the record starts again.
    std::string takeLog() { return readLuaLog(L, " ", true); }

    // One finger at scene (GL) coordinates: down, moves, up.
    void down(float x, float y) { touch(Phase::Down, x, y); }
    void move(float x, float y) { touch(Phase::Move, x, y); }
    void up(float x, float y) { touch(Phase::Up, x, y); }
    void tap(float x, float y) {
        down(x, y);
        up(x, y);
    }

    static int handlerOf(void* object, int type) {
        return cocos2d::ScriptHandlerMgr::getInstance()->getObjectHandler(object, type);
    }

    cocos2d::GLView* view = nullptr;

private:
    enum class Phase { Down, Move, Up };
    void touch(Phase phase, float x, float y) {
        intptr_t id = 1;
        float xs[] = {x};
        float ys[] = {cocos2d::Director::getInstance()->getVisibleSize().height - y};
        if (phase == Phase::Down) view->handleTouchesBegin(1, &id, xs, ys);
        if (phase == Phase::Move) view->handleTouchesMove(1, &id, xs, ys);
        if (phase == Phase::Up) view->handleTouchesEnd(1, &id, xs, ys);
    }
};

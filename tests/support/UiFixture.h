// A running scene in a 960 × 640 view without a window, the ui module and ccui.WinInput in Lua, touches
// driven through the view as the mouse drives them, and a recorder of what reaches the Lua handlers.
#pragma once

#include "CoreBindFixture.h"
#include "LuaLog.h"

#include "WinInput.h"

#include "platform/GLView.h"

#include <cstdint>
#include <string>

class UiTest : public CoreBindTest {
protected:
    void SetUp() override {
        CoreBindTest::SetUp();
        view = new cocos2d::GLView();
        view->setFrameSize(kWidth, kHeight);
        view->setDesignResolutionSize(kWidth, kHeight, cocos2d::ResolutionPolicy::EXACT_FIT);
        cocos2d::Director::getInstance()->setOpenGLView(view);
        view->release();
        // As the Lua start does after the extension modules.
        lua_register_ccui_WinInput(L);
        // Each call as one line: the arguments' Lua classes (user data) or values, blank-separated.
        run(R"(
            log = {}
            function describe(v)
                if type(v) == 'userdata' then return tolua.type(v) end
                return tostring(v)
            end
            function rec(...)
                local parts = {}
                for i = 1, select('#', ...) do parts[#parts + 1] = describe((select(i, ...))) end
                log[#log + 1] = table.concat(parts, ' ')
            end
        )");
    }

    void TearDown() override {
        // The scene goes first: widgets leaving it may still report to the recorder.
        cocos2d::testhooks::resetDirector();
        run("log = nil; rec = nil; describe = nil");
        CoreBindTest::TearDown();
        cocos2d::Director::getInstance()->setOpenGLView(nullptr);
    }

public:
    // For the table-driven cases that drive a test through these.
    using CoreBindTest::eval;
    using CoreBindTest::run;

    // Touch 0 at a scene point (y up), as the left mouse button gives it.
    void press(float x, float y) { touch(&cocos2d::GLView::handleTouchesBegin, x, y); }
    void moveTo(float x, float y) { touch(&cocos2d::GLView::handleTouchesMove, x, y); }
    void release(float x, float y) { touch(&cocos2d::GLView::handleTouchesEnd, x, y); }
    void click(float x, float y) {
        press(x, y);
        release(x, y);
    }

    // The recorded lines joined by "," (and forgotten).
    std::string takeLog() { return readLuaLog(L, ",", true); }

protected:
    static constexpr float kWidth = 960.0f;
    static constexpr float kHeight = 640.0f;
    cocos2d::GLView* view = nullptr;

private:
    void touch(void (cocos2d::GLView::*phase)(int, intptr_t[], float[], float[]), float x, float y) {
        intptr_t id = 0;
        float fx = x, fy = kHeight - y;
        (view->*phase)(1, &id, &fx, &fy);
    }
};

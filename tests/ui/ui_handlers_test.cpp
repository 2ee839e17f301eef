// The other hand-written functions of the ui module: layout parameter margins, the edit box's one Lua
// handler and its events, and focus listeners with their handler, its replacement and clones.
#include "UiFixture.h"

#include "LuaScriptHandlerMgr.h"
#include "base/EventListenerFocus.h"
#include "platform/IMEDelegate.h"

#include <cstring>

using namespace cocos2d;

namespace {

void type(const char* text) {
    IMEDelegate::dispatchInsertText(text, std::strlen(text));
}

}  // namespace

TEST_F(UiTest, MarginsGoInAsTableFieldsAndComeBackAsFreshTables) {
    run("p = ccui.LayoutParameter:create()");
    const struct {
        const char* table;
        const char* expected;  // left top right bottom
    } cases[] = {
        {"{left = 1, top = 2, right = 3, bottom = 4}", "1 2 3 4"},
        {"{left = 5}", "5 0 0 0"},
        {"{left = 'wide', top = true, right = {}, bottom = 7.5}", "0 0 0 7.5"},
        {"'not a table'", "0 0 0 0"},
    };
    for (const auto& c : cases) {
        run(std::string("p:setMargin(") + c.table + ")");
        EXPECT_EQ(eval("(function(m) return m.left .. ' ' .. m.top .. ' ' .. m.right .. ' ' .. m.bottom end)"
                       "(p:getMargin())"),
                  c.expected)
            << c.table;
    }
    // Each call makes a new table; changing it leaves the parameter alone.
    EXPECT_EQ(eval("(function() local m = p:getMargin(); m.left = 99; return p:getMargin() ~= m and "
                   "p:getMargin().left end)()"),
              "0");
    run("p = nil");
}

TEST_F(UiTest, AnEditBoxReportsItsEditingToItsOneHandler) {
    const int before = referencedFunctions();
    run(R"(
        box = ccui.EditBox:create({width = 100, height = 30}, '')
        box:setPosition(200, 200); scene:addChild(box)
        box:registerScriptEditBoxHandler(function(name, source) rec('first', name) end)
        box:registerScriptEditBoxHandler(function(name, source) rec(name, source, source:getText()) end)
    )");
    // The second handler replaced the first, whose reference went.
    EXPECT_EQ(referencedFunctions(), before + 1);
    click(200, 200);
    type("hi");
    IMEDelegate::dispatchDeleteBackward();
    type("!\n");
    EXPECT_EQ(takeLog(),
              "began ccui.EditBox ,changed ccui.EditBox hi,changed ccui.EditBox h,changed ccui.EditBox h!,"
              "ended ccui.EditBox h!,return ccui.EditBox h!");

    // A touch elsewhere ends the editing; typing then reaches nobody.
    click(200, 200);
    click(500, 500);
    type("x");
    EXPECT_EQ(takeLog(), "began ccui.EditBox h!,ended ccui.EditBox h!");

    run("box:unregisterScriptEditBoxHandler()");
    EXPECT_EQ(referencedFunctions(), before);
    click(200, 200);
    EXPECT_EQ(takeLog(), "");

    // The box releases its handler when it goes.
    run("box:registerScriptEditBoxHandler(function() end); box:removeFromParent(); box = nil");
    EXPECT_EQ(referencedFunctions(), before + 1);
    testhooks::drainPool();
    EXPECT_EQ(referencedFunctions(), before);
}

TEST_F(UiTest, FocusChangesReachTheListenersHandlerAndItsClonesOwnCopy) {
    ScriptHandlerMgr* mgr = ScriptHandlerMgr::getInstance();
    const int before = referencedFunctions();
    run(R"(
        a = ccui.Widget:create(); b = ccui.Widget:create(); scene:addChild(a); scene:addChild(b)
        dispatcher = cc.Director:getInstance():getEventDispatcher()
        l = cc.EventListenerFocus:create()
        l:registerScriptHandler(function() rec('replaced') end)
        l:registerScriptHandler(function(lost, gained) rec('focus', lost, gained, gained == b) end)
        dispatcher:addEventListenerWithFixedPriority(l, 1)
    )");
    EventListenerFocus* listener = nullptr;
    lua_getglobal(L, "l");
    luaToObject(L, -1, "cc.EventListenerFocus", &listener);
    lua_pop(L, 1);
    ASSERT_NE(listener, nullptr);
    EXPECT_NE(mgr->getObjectHandler(listener, ScriptHandlerMgr::HANDLER_EVENT_FOCUS), 0);
    EXPECT_EQ(referencedFunctions(), before + 1);

    run("a:requestFocus(); b:requestFocus(); b:requestFocus()");
    EXPECT_EQ(takeLog(), "focus nil ccui.Widget false,focus ccui.Widget ccui.Widget true");

    // The clone calls the same function under its own reference, also once the source and its handler
    // are gone.
    run(R"(
        c = l:clone()
        dispatcher:addEventListenerWithFixedPriority(c, 1)
        dispatcher:removeEventListener(l); l = nil
    )");
    testhooks::drainPool();
    EXPECT_EQ(referencedFunctions(), before + 1);
    run("a:requestFocus()");
    EXPECT_EQ(takeLog(), "focus ccui.Widget ccui.Widget false");

    // A clone of a listener without a Lua handler gets no callback.
    run(R"(
        bare = cc.EventListenerFocus:create():clone()
        dispatcher:removeEventListener(c); c = nil
        dispatcher:addEventListenerWithFixedPriority(bare, 1)
        b:requestFocus()
    )");
    EXPECT_EQ(takeLog(), "");
    EXPECT_EQ(eval("tolua.type(bare)"), "cc.EventListenerFocus");
    run("dispatcher:removeEventListener(bare); bare = nil; a = nil; b = nil; dispatcher = nil");
    testhooks::drainPool();
    EXPECT_EQ(referencedFunctions(), before);
}

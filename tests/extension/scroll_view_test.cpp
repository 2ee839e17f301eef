// cc.ScrollView from scripts: its Lua delegate reports scrolls and zooms with the empty string, drags move
// the content within its ends, and the wrong-argument texts.
#include "ExtensionFixture.h"

#include "extension/ScrollView.h"

using namespace cocos2d;
using cocos2d::extension::ScrollView;

// SetUp gives every test a global `sv`, and TearDown removes it only if a test has not already
// done so. setDelegate with no argument installs the view's own delegate, which forwards to the
// script handlers.
class ScrollViewTest : public ExtensionTest {
protected:
    void SetUp() override {
        ExtensionTest::SetUp();
        // A 100 × 100 view at the origin on content 100 × 300, scrolling vertically.
        run(R"(
            sv = cc.ScrollView:create({width = 100, height = 100})
            sv:setContentSize({width = 100, height = 300})
            sv:setDirection(1)
            scene:addChild(sv)
            sv:setDelegate()
        )");
    }
    void TearDown() override {
        run("if sv then sv:removeFromParent() end; sv = nil");
        ExtensionTest::TearDown();
    }
    ScrollView* scrollView() { return global<ScrollView>("sv", "cc.ScrollView"); }
};

// Kind 0 is scroll and kind 1 is zoom. Each handler gets exactly one argument, the empty string,
// and zooming to 2 also reports a scroll, which gives two scrolls and one zoom.
TEST_F(ScrollViewTest, HandlersGetTheEmptyStringForEachScrollAndZoom) {
    run(R"(
        sv:registerScriptHandler(function(...) rec('scroll' .. select('#', ...) .. '[' .. (...) .. ']') end, 0)
        sv:registerScriptHandler(function(...) rec('zoom' .. select('#', ...) .. '[' .. (...) .. ']') end, 1)
        sv:setContentOffset({x = 0, y = -50})
        sv:setZoomScale(2)
    )");
    EXPECT_EQ(takeLog(), "scroll1[] scroll1[] zoom1[]");
    EXPECT_EQ(eval("sv:getZoomScale()"), "2");

    // The delegate is the view's own: replacing the user object leaves it working.
    scrollView()->setUserObject(Node::create());
    testhooks::drainPool();
    // With zoom (kind 1) unregistered, zooming back to 1 reports only its scroll.
    run("sv:unregisterScriptHandler(1); sv:setZoomScale(1)");
    EXPECT_EQ(takeLog(), "scroll1[]");
    run("sv:unregisterScriptHandler(0); sv:setContentOffset({x = 0, y = -10})");
    EXPECT_EQ(takeLog(), "");
}

TEST_F(ScrollViewTest, DragsMoveTheContentOnlyWithinItsEnds) {
    run(R"(
        sv:registerScriptHandler(function() local o = sv:getContentOffset(); rec(o.x .. ',' .. o.y) end, 0)
        sv:setContentOffset({x = 0, y = -100})
    )");
    // Setting the offset from a script also calls the scroll handler, without any touch.
    EXPECT_EQ(takeLog(), "0,-100");
    down(50, 50);
    move(53, 55);  // within the few points a tap may wander
    EXPECT_EQ(takeLog(), "");
    EXPECT_EQ(eval("sv:isDragging() and not sv:isTouchMoved()"), "true");
    move(80, 80);  // sideways travel is ignored by a vertical view
    move(80, 300);
    up(80, 300);
    // The drag of 30 points up moves −100 to −70; the drag to 300 would reach +150, but the offset
    // stops at 0, the content's end.
    EXPECT_EQ(takeLog(), "0,-70 0,0");
    down(50, 50);
    // The drag of 550 points down would give −650, but the offset stops at −200, which is the view
    // height minus the content height (100 − 300).
    move(50, -500);
    up(50, -500);
    EXPECT_EQ(takeLog(), "0,-200");
    tap(150, 50);  // beside the view: not claimed
    EXPECT_EQ(eval("sv:isDragging()"), "false");

    // With touch disabled, the drag changes nothing and reports nothing.
    run("sv:setTouchEnabled(false)");
    down(50, 50);
    move(50, 90);
    up(50, 90);
    EXPECT_EQ(takeLog(), "");
}

TEST_F(ScrollViewTest, AHandlerMayDropTheViewInTheMiddleOfADrag) {
    run(R"(
        sv:registerScriptHandler(function() rec('scroll'); sv:removeFromParent(); sv = nil end, 0)
        sv:setContentOffset({x = 0, y = -100})
    )");
    // The handler removed the view while its offset was being set; after the pool drains, the drag
    // over where it stood reports nothing.
    testhooks::drainPool();
    down(50, 50);
    move(50, 80);
    up(50, 80);
    EXPECT_EQ(takeLog(), "scroll");

    run(R"(
        sv = cc.ScrollView:create({width = 100, height = 100})
        sv:setContentSize({width = 100, height = 300})
        sv:setContentOffset({x = 0, y = -100})
        scene:addChild(sv)
        sv:setDelegate()
        sv:registerScriptHandler(function() rec('scroll'); sv:removeFromParent(); sv = nil end, 0)
    )");
    // The view is removed on the first scroll of the drag, so the later moves and the lift reach
    // nothing and only one scroll is logged.
    down(50, 50);
    move(50, 80);  // the view goes while its drag runs
    testhooks::drainPool();
    move(50, 90);
    up(50, 90);
    EXPECT_EQ(takeLog(), "scroll");
}

TEST_F(ScrollViewTest, WrongArgumentsRaiseTheirTexts) {
    const struct {
        const char* code;
        const char* text;
    } cases[] = {
        {"sv:setDelegate(1)",
         "'setDelegate' function of ScrollView wrong number of arguments: 1, was expecting 0\n"},
        {"sv:registerScriptHandler(print)",
         "cc.ScrollView:registerScriptHandler function of ScrollView has wrong number of arguments: 1, was "
         "expecting 2\n"},
        {"sv:unregisterScriptHandler()",
         "cc.ScrollView:unregisterScriptHandler function of ScrollView  has wrong number of arguments: 0, "
         "was "
         "expecting 1\n"},
        {"cc.ScrollView.setDelegate(cc.Layer:create())",
         "invalid 'self' in function 'cc.ScrollView:setDelegate'"},
    };
    // The doubled space in the unregister text is part of the expected message.
    for (const auto& c : cases)
        EXPECT_EQ(errorOf(c.code), c.text) << c.code;
}

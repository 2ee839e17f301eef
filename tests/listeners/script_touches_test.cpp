// Touches a script hands the view reach the listeners scripts made; a swallowing listener that claims a touch
// hides it from the listeners after it, and so does its clone.
#include "ListenerFixture.h"

#include "platform/GLView.h"

using namespace cocos2d;

// Gives each test a 960 by 640 view whose exact-fit design size is the same, so touch coordinates
// are only flipped in y, plus two claiming listeners whose handlers log.
class ScriptTouchesTest : public ListenerTest {
protected:
    void SetUp() override {
        ListenerTest::SetUp();
        // The director is given the view before the local reference is released; TearDown detaches
        // it again.
        auto* view = new GLView();
        view->setFrameSize(960, 640);
        view->setDesignResolutionSize(960, 640, ResolutionPolicy::EXACT_FIT);
        Director::getInstance()->setOpenGLView(view);
        view->release();
        // front has fixed priority -2 and back has -1, and the lower number is called first, so
        // front always sees a touch before back.
        run(R"(
            view = cc.Director:getInstance():getOpenGLView()
            function tap(id, x, y)
                view:handleTouchesBegin(1, {id}, {x}, {y})
                view:handleTouchesEnd(1, {id}, {x}, {y})
            end
            -- Two listeners that claim every touch; the front one comes first.
            front = cc.EventListenerTouchOneByOne:create()
            front:registerScriptHandler(function(t)
                note('front', t:getId(), t:getLocation().x, t:getLocation().y)
                return true
            end, 40)
            back = cc.EventListenerTouchOneByOne:create()
            back:registerScriptHandler(function(t) note('back', t:getId()) return true end, 40)
            back:registerScriptHandler(function(t) note('back ended') end, 42)
            dispatcher:addEventListenerWithFixedPriority(front, -2)
            dispatcher:addEventListenerWithFixedPriority(back, -1)
        )");
    }
    // Listeners are removed before the view is detached, and one multiple assignment sets every
    // global the tests may create, copy included, to nil.
    void TearDown() override {
        run("dispatcher:removeEventListener(front); dispatcher:removeEventListener(back)");
        run("view, tap, front, back, copy = nil");
        Director::getInstance()->setOpenGLView(nullptr);
        ListenerTest::TearDown();
    }
    // Returns the log and clears it, so each expectation sees only what happened since the
    // previous one.
    std::string takeNoted() {
        std::string out = noted();
        run("log = {}");
        return out;
    }
};

TEST_F(ScriptTouchesTest, ASwallowingListenerHidesTheTouchFromTheListenersAfterIt) {
    // The listener does not swallow by default, so the first tap reaches both listeners. Worked
    // numbers: view y 40 becomes location y 640 - 40 = 600, and the logged id is 0, not the 7
    // passed in, because the view hands out its own ids.
    EXPECT_EQ(eval("front:isSwallowTouches()"), "false");
    run("tap(7, 100, 40)");
    // View pixels are y down; touch locations y up.
    EXPECT_EQ(takeNoted(), "front 0 100 600|back 0|back ended");

    // Once front swallows, a touch it claims never reaches back, neither back's began handler nor
    // its ended handler.
    run("front:setSwallowTouches(true)");
    EXPECT_EQ(eval("front:isSwallowTouches()"), "true");
    run("tap(7, 100, 40)");
    EXPECT_EQ(takeNoted(), "front 0 100 600");

    // The clone swallows as its source does.
    run(R"(
        copy = front:clone()
        dispatcher:removeEventListener(front)
        dispatcher:addEventListenerWithFixedPriority(copy, -2)
        tap(3, 10, 20)
    )");
    // The clone keeps both the handler and the swallow setting: only front's handler logs, at y
    // 640 - 20 = 620.
    EXPECT_EQ(takeNoted(), "front 0 10 620");
    // Turning swallowing off on the clone alone lets back hear the touch again.
    run("copy:setSwallowTouches(false); tap(3, 10, 20)");
    EXPECT_EQ(takeNoted(), "front 0 10 620|back 0|back ended");
    run("dispatcher:removeEventListener(copy)");
}

// Only the first count entries are used: the begin takes ids 1 and 2, ignores 99, and puts both at
// y 640. The move and the cancel log nothing, since neither listener registered those phases, but
// the cancel still ends both touches.
TEST_F(ScriptTouchesTest, TouchesAreTheFirstEntriesOfTheArraysAndAreChecked) {
    run(R"(
        view:handleTouchesBegin(2, {1, 2, 99}, {10, 20, 30}, {0, 0, 0})
        view:handleTouchesMove(1, {2}, {25}, {5})
        view:handleTouchesCancel(2, {1, 2}, {10, 25}, {0, 5})
    )");
    EXPECT_EQ(takeNoted(), "front 0 10 640|back 0|front 1 20 640|back 1");
    // No touch is left in the view after the cancel.
    EXPECT_EQ(eval("#view:getAllTouches()"), "0");
    const struct {
        const char* code;
        const char* error;
    } cases[] = {
        {"view:handleTouchesBegin(2, {1}, {10, 20}, {0, 0})",
         "invalid arguments in function 'lua_cocos2dx_GLView_handleTouchesBegin'"},
        {"view:handleTouchesEnd(1, {1}, {'x'}, {0})",
         "invalid arguments in function 'lua_cocos2dx_GLView_handleTouchesEnd'"},
        {"view:handleTouchesMove(16, {}, {}, {})",
         "invalid arguments in function 'lua_cocos2dx_GLView_handleTouchesMove'"},
        {"view:handleTouchesCancel(1, {1}, {1})",
         "cc.GLView:handleTouchesCancel has wrong number of arguments: 3, was expecting 4\n"},
        {"front:setSwallowTouches()",
         "cc.EventListenerTouchOneByOne:setSwallowTouches has wrong number of arguments: 0, was expecting "
         "1\n"},
        {"front:setSwallowTouches(1)",
         "invalid arguments in function 'lua_cocos2dx_EventListenerTouchOneByOne_setSwallowTouches'"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(errorOf(c.code), c.error) << c.code;
    // The refused calls raised before handing anything on, so no listener logged.
    EXPECT_EQ(takeNoted(), "") << "a refused call hands the view no touch";
}

// The start location set at began is kept through every move and through the end; y 40 becomes
// 600, y 90 becomes 550, and so on.
TEST_F(ScriptTouchesTest, AMovedTouchKeepsWhereItBeganUntilItEnds) {
    run(R"(
        front:setSwallowTouches(true)
        local function where(phase)
            return function(t)
                local at, from = t:getLocation(), t:getStartLocation()
                note(phase, at.x, at.y, 'from', from.x, from.y)
                return true
            end
        end
        for type, phase in pairs({[40] = 'began', [41] = 'moved', [42] = 'ended'}) do
            front:registerScriptHandler(where(phase), type)
        end
        view:handleTouchesBegin(1, {5}, {100}, {40})
        view:handleTouchesMove(1, {5}, {150}, {90})
        view:handleTouchesMove(1, {5}, {200}, {140})
        view:handleTouchesEnd(1, {5}, {210}, {150})
    )");
    // View pixels are y down; touch locations y up (640 high).
    EXPECT_EQ(takeNoted(),
              "began 100 600 from 100 600|moved 150 550 from 100 600|moved 200 500 from 100 600|"
              "ended 210 490 from 100 600");
    // The next press is a new touch with its own start.
    run("tap(5, 30, 20)");
    // A new press after the end starts afresh, and its start is its own began location.
    EXPECT_EQ(takeNoted(), "began 30 620 from 30 620|ended 30 620 from 30 620");
}

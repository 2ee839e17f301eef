// Keyboard, mouse, touch and acceleration listeners made in Lua: each engine event reaches the Lua handler of
// its type, in order, with the values the handler expects.
#include "ListenerFixture.h"

#include "base/EventAcceleration.h"
#include "base/EventKeyboard.h"
#include "base/EventMouse.h"
#include "base/EventTouch.h"
#include "base/Touch.h"

#include <vector>

using namespace cocos2d;

namespace {

// Builds a touch with the given id and location; autorelease leaves it to the pool, so callers
// neither delete it nor use it after the pool drains.
Touch* makeTouch(int id, float x, float y) {
    auto* touch = new Touch();
    touch->setTouchInfo(id, x, y);
    touch->autorelease();
    return touch;
}

// Wraps the touches in a stack event of the given phase and dispatches it at once; listeners see
// only the touches passed in this call.
void dispatchTouches(EventDispatcher* dispatcher, EventTouch::EventCode code,
                     const std::vector<Touch*>& touches) {
    EventTouch event;
    event.setEventCode(code);
    event.setTouches(touches);
    dispatcher->dispatchEvent(&event);
}

}  // namespace

// The expected codes 124 and 6 are the numeric values the script gets for KEY_A and KEY_ESCAPE,
// and each handler also gets the event as cc.EventKeyboard.
TEST_F(ListenerTest, KeyboardHandlersGetTheKeyCodeAndTheEvent) {
    run(R"(
        keys = cc.EventListenerKeyboard:create()
        keys:registerScriptHandler(function(code, event) note("pressed", code, tolua.type(event)) end, 38)
        keys:registerScriptHandler(function(code, event) note("released", code, tolua.type(event)) end, 39)
        dispatcher:addEventListenerWithSceneGraphPriority(keys, scene)
    )");
    EventKeyboard press(KeyCode::KEY_A, true), release(KeyCode::KEY_ESCAPE, false);
    dispatcher()->dispatchEvent(&press);
    dispatcher()->dispatchEvent(&release);
    EXPECT_EQ(noted(), "pressed 124 cc.EventKeyboard|released 6 cc.EventKeyboard");
    run("keys = nil");
}

TEST_F(ListenerTest, AHandlerRegisteredAgainReplacesTheFirstAndReleasesIt) {
    run(R"(
        keys = cc.EventListenerKeyboard:create()
        keys:registerScriptHandler(function() note("first") end, 38)
        dispatcher:addEventListenerWithFixedPriority(keys, 1)
    )");
    // Counted after the first handler is held, so an unchanged count after the second registration
    // means the first function's reference was released as the second took one.
    const int references = referencedFunctions();
    run("keys:registerScriptHandler(function() note('second') end, 38)");
    EXPECT_EQ(referencedFunctions(), references);
    EventKeyboard press(KeyCode::KEY_A, true);
    dispatcher()->dispatchEvent(&press);
    // Only the replacement runs; the first handler is gone, not called alongside it.
    EXPECT_EQ(noted(), "second");
    run("keys = nil");
}

// Handlers are registered in the order pairs yields, which Lua leaves unspecified, so a log in
// dispatch order shows the calls follow dispatch, not registration.
TEST_F(ListenerTest, MouseHandlersAreCalledPerKindInDispatchOrder) {
    run(R"(
        mouse = cc.EventListenerMouse:create()
        for type, kind in pairs({[48] = "down", [49] = "up", [50] = "move", [51] = "scroll"}) do
            mouse:registerScriptHandler(function(event) note(kind, tolua.type(event)) end, type)
        end
        dispatcher:addEventListenerWithFixedPriority(mouse, -1)
    )");
    // Up is sent last, after move and scroll, unlike the order in which the script's table lists
    // the kinds.
    const EventMouse::MouseEventType kinds[] = {
        EventMouse::MouseEventType::MOUSE_DOWN, EventMouse::MouseEventType::MOUSE_MOVE,
        EventMouse::MouseEventType::MOUSE_SCROLL, EventMouse::MouseEventType::MOUSE_UP};
    for (auto kind : kinds) {
        EventMouse event(kind);
        dispatcher()->dispatchEvent(&event);
    }
    EXPECT_EQ(noted(), "down cc.EventMouse|move cc.EventMouse|scroll cc.EventMouse|up cc.EventMouse");
    run("mouse = nil");
}

TEST_F(ListenerTest, MouseEventsTellTheirButtonPlaceAndScrollToScripts) {
    run(R"(
        mouse = cc.EventListenerMouse:create()
        mouse:registerScriptHandler(function(e)
            note(e:getMouseButton(), e:getCursorX(), e:getCursorY(), e:getScrollX(), e:getScrollY())
            note(e:getLocation().x, e:getLocationInView().y, e:getPreviousLocation().x,
                 e:getStartLocation().y, e:getDelta().x)
        end, 51)
        dispatcher:addEventListenerWithFixedPriority(mouse, -1)
    )");
    // Worked values: the second setCursorPosition makes (30, 40) the location and turns the first,
    // (10, 20), into the previous location; the start location keeps y 20, the delta x is 30 - 10
    // = 20, and the right button reads as 1 in the script.
    EventMouse event(EventMouse::MouseEventType::MOUSE_SCROLL);
    event.setCursorPosition(10, 20);
    event.setCursorPosition(30, 40);
    event.setMouseButton(EventMouse::MouseButton::BUTTON_RIGHT);
    event.setScrollData(0, -2);
    dispatcher()->dispatchEvent(&event);
    EXPECT_EQ(noted(), "1 30 40 0 -2|30 40 10 20 20");
    run("mouse = nil");
}

TEST_F(ListenerTest, OneByOneTouchReachesTheLaterPhasesOnlyWhenTheBeganHandlerClaimsIt) {
    struct Case {
        const char* beganReturns;
        const char* expected;
    };
    // Only a began handler that returns true claims the touch; nil and false both leave the later
    // phases unsent, so moved and ended are not logged.
    const Case cases[] = {
        {"true", "began 7 cc.EventTouch|moved 7 30|ended 7"},
        {"nil", "began 7 cc.EventTouch"},
        {"false", "began 7 cc.EventTouch"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("began returns ") + c.beganReturns);
        // Each case resets log and builds its own listener, splicing the case's return value into
        // the began handler's source.
        run(std::string(R"(
            log = {}
            touch = cc.EventListenerTouchOneByOne:create()
            touch:registerScriptHandler(function(t, event) note("began", t:getId(), tolua.type(event)) return )") +
            c.beganReturns + R"( end, 40)
            touch:registerScriptHandler(function(t) note("moved", t:getId(), t:getLocation().x) end, 41)
            touch:registerScriptHandler(function(t) note("ended", t:getId()) end, 42)
            touch:registerScriptHandler(function(t) note("cancelled", t:getId()) end, 43)
            dispatcher:addEventListenerWithSceneGraphPriority(touch, scene)
        )");
        Touch* t = makeTouch(7, 10, 20);
        dispatchTouches(dispatcher(), EventTouch::EventCode::BEGAN, {t});
        // The same touch object moves to x 30 between phases, and the moved handler logs that x.
        t->setTouchInfo(7, 30, 20);
        dispatchTouches(dispatcher(), EventTouch::EventCode::MOVED, {t});
        dispatchTouches(dispatcher(), EventTouch::EventCode::ENDED, {t});
        EXPECT_EQ(noted(), c.expected);
        // Removing the listener before the next case keeps two listeners from both logging.
        run("dispatcher:removeEventListener(touch); touch = nil");
    }
}

TEST_F(ListenerTest, AllAtOnceTouchHandlersGetEveryTouchAsATable) {
    run(R"(
        touches = cc.EventListenerTouchAllAtOnce:create()
        for type, kind in pairs({[44] = "began", [45] = "moved", [46] = "ended", [47] = "cancelled"}) do
            touches:registerScriptHandler(function(list, event)
                local ids = {}
                for i, t in ipairs(list) do ids[i] = t:getId() end
                note(kind, table.concat(ids, ","), tolua.type(event))
            end, type)
        end
        dispatcher:addEventListenerWithFixedPriority(touches, 1)
    )");
    // Two touches begin and move together, then end and cancel separately, so each handler's table
    // holds only its own event's touches: 3,4, then 3,4, then 3, then 4.
    std::vector<Touch*> both = {makeTouch(3, 1, 1), makeTouch(4, 2, 2)};
    dispatchTouches(dispatcher(), EventTouch::EventCode::BEGAN, both);
    dispatchTouches(dispatcher(), EventTouch::EventCode::MOVED, both);
    dispatchTouches(dispatcher(), EventTouch::EventCode::ENDED, {both[0]});
    dispatchTouches(dispatcher(), EventTouch::EventCode::CANCELLED, {both[1]});
    EXPECT_EQ(
        noted(),
        "began 3,4 cc.EventTouch|moved 3,4 cc.EventTouch|ended 3 cc.EventTouch|cancelled 4 cc.EventTouch");
    run("touches = nil");
}

TEST_F(ListenerTest, AccelerationHandlerGetsTheEventAndTheSample) {
    run(R"(
        acc = cc.EventListenerAcceleration:create(function(event, x, y, z, t) note(tolua.type(event), x, y, z, t) end)
        dispatcher:addEventListenerWithFixedPriority(acc, 1)
    )");
    EXPECT_EQ(eval("tolua.type(acc)"), "cc.EventListenerAcceleration");
    // The handler receives the event, then the sample's x, y, z and timestamp, in that order.
    Acceleration sample;
    sample.x = 0.5;
    sample.y = -1;
    sample.z = 2;
    sample.timestamp = 3;
    EventAcceleration event(sample);
    dispatcher()->dispatchEvent(&event);
    EXPECT_EQ(noted(), "cc.EventAcceleration 0.5 -1 2 3");
    run("acc = nil");
}

// Cloning listeners with their Lua handlers, and what registrations and creations refuse.
#include "ListenerFixture.h"

#include "base/EventKeyboard.h"
#include "base/EventListenerKeyboard.h"
#include "base/EventListenerMouse.h"
#include "base/EventListenerTouch.h"

using namespace cocos2d;
// This is a short name for the handler registry the tests query.
typedef ScriptHandlerMgr Mgr;

TEST_F(ListenerTest, KeyboardCloneCallsTheSameFunctionsThroughItsOwnReferences) {
    run(R"(
        keys = cc.EventListenerKeyboard:create()
        keys:registerScriptHandler(function(code) note("pressed", code) end, 38)
        keys:registerScriptHandler(function(code) note("released", code) end, 39)
    )");
    // This count includes the source's two handler references.
    const int references = referencedFunctions();
    run("copy = keys:clone()");
    EXPECT_EQ(eval("tolua.type(copy)"), "cc.EventListenerKeyboard");
    // Cloning takes a new reference for each of the two handlers rather than sharing the source's
    // references.
    EXPECT_EQ(referencedFunctions(), references + 2) << "one new reference per handler";

    auto* source = global<EventListenerKeyboard>("keys", "cc.EventListenerKeyboard");
    auto* copy = global<EventListenerKeyboard>("copy", "cc.EventListenerKeyboard");
    ASSERT_TRUE(source && copy && source != copy);
    for (int type : {38, 39}) {
        EXPECT_NE(handlerOf(copy, type), 0);
        // The clone's handler id for each type differs from the source's, so removing one side's
        // handler cannot clear the other's.
        EXPECT_NE(handlerOf(copy, type), handlerOf(source, type));
    }

    // Only the clone is added to the dispatcher; the source receives no events.
    run("dispatcher:addEventListenerWithFixedPriority(copy, 1)");
    // The source loses its pressed handler, which drops one of its references.
    Mgr::getInstance()->removeObjectHandler(source, Mgr::HANDLER_EVENT_KEYBOARD_PRESSED);
    EventKeyboard press(KeyCode::KEY_A, true), release(KeyCode::KEY_A, false);
    dispatcher()->dispatchEvent(&press);
    dispatcher()->dispatchEvent(&release);
    // Both handlers still run, from the clone's own references.
    EXPECT_EQ(noted(), "pressed 124|released 124") << "the source's removal leaves the clone's handler";

    // The clone's references go with the clone; the source keeps its own.
    source->retain();
    run("dispatcher:removeEventListener(copy); copy = nil");
    testhooks::drainPool();
    // The starting count plus 2 for the clone, minus 1 for the source's removal, gives
    // references+1. The clone's two references then go, which leaves references−1.
    EXPECT_EQ(referencedFunctions(), references - 1);
    source->release();
    // The retain above was balanced, so clearing the global leaves the source to Lua's collector.
    run("keys = nil");
}

TEST_F(ListenerTest, CloneCopiesOnlyTheCallbacksThatHaveLuaHandlers) {
    run(R"(
        mouse = cc.EventListenerMouse:create()
        mouse:registerScriptHandler(function() end, 50)
        copy = mouse:clone()
    )");
    auto* copy = global<EventListenerMouse>("copy", "cc.EventListenerMouse");
    ASSERT_NE(copy, nullptr);
    // The single handler on the source gives the clone onMouseMove and no other callback.
    EXPECT_TRUE(copy->onMouseMove);
    EXPECT_FALSE(copy->onMouseDown || copy->onMouseUp || copy->onMouseScroll);
    // No handler is recorded for a type that had no Lua handler on the source.
    EXPECT_EQ(handlerOf(copy, Mgr::HANDLER_EVENT_MOUSE_DOWN), 0);
    run("mouse = nil; copy = nil");
}

TEST_F(ListenerTest, OneByOneCloneKeepsTheSwallowingSetting) {
    for (bool swallow : {true, false}) {
        run("touch = cc.EventListenerTouchOneByOne:create()");
        auto* source = global<EventListenerTouchOneByOne>("touch", "cc.EventListenerTouchOneByOne");
        ASSERT_NE(source, nullptr);
        // Swallowing is set from C++ before cloning, so the clone can only have copied it.
        source->setSwallowTouches(swallow);
        run("copy = touch:clone()");
        auto* copy = global<EventListenerTouchOneByOne>("copy", "cc.EventListenerTouchOneByOne");
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->isSwallowTouches(), swallow);
        run("touch = nil; copy = nil");
    }
}

TEST_F(ListenerTest, TypesOfAnotherListenerClassAreIgnoredAndHoldNoReference) {
    struct Case {
        const char* listenerClass;
        const char* type;
    };
    const Case cases[] = {
        {"cc.EventListenerKeyboard", "40"},
        {"cc.EventListenerKeyboard", "0"},
        {"cc.EventListenerMouse", "38"},
        {"cc.EventListenerMouse", "52"},
        {"cc.EventListenerTouchOneByOne", "44"},
        {"cc.EventListenerTouchAllAtOnce", "43"},
        {"cc.EventListenerTouchAllAtOnce", "'x'"},
        {"cc.EventListenerTouchOneByOne", "0/0"},
        {"cc.EventListenerTouchOneByOne", "1e300"},
    };
    // The cases include types of other listener classes, zero, a string, NaN and a huge number.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.listenerClass) + " type " + c.type);
        const int references = referencedFunctions();
        run(std::string("l = ") + c.listenerClass + ":create(); l:registerScriptHandler(function() end, " +
            c.type + ")");
        // An ignored registration takes no function reference.
        EXPECT_EQ(referencedFunctions(), references);
        auto* listener = global<EventListener>("l", "cc.EventListener");
        ASSERT_NE(listener, nullptr);
        // No handler entry is made for the listener.
        EXPECT_EQ(Mgr::getInstance()->getHandlers().count(listener), 0u);
        if (std::string(c.listenerClass) != "cc.EventListenerMouse") {  // always available
            // No callback was set, so the listener reports itself unavailable.
            EXPECT_FALSE(listener->checkAvailable()) << "no callback was set";
        }
        run("l = nil");
    }
}

TEST_F(ListenerTest, WrongArgumentCountsRaiseTheirMessagesAndTakeNoReference) {
    struct Case {
        const char* code;
        const char* message;
    };
    const Case cases[] = {
        {"cc.EventListenerKeyboard:create(1)",
         "cc.EventListenerKeyboard:create has wrong number of arguments: 1, was expecting 0\n"},
        {"cc.EventListenerTouchAllAtOnce:create(f)",
         "cc.EventListenerTouchAllAtOnce:create has wrong number of arguments: 1, was expecting 0\n"},
        {"cc.EventListenerCustom:create(f)",
         "cc.EventListenerCustom:create has wrong number of arguments: 1, was expecting 2\n"},
        {"cc.EventListenerCustom:create('a', f, f)",
         "cc.EventListenerCustom:create has wrong number of arguments: 3, was expecting 2\n"},
        {"cc.EventListenerAcceleration:create()",
         "cc.EventListenerAcceleration:create has wrong number of arguments: 0, was expecting 1\n"},
        {"cc.EventListenerMouse:create():registerScriptHandler(f)",
         "cc.EventListenerMouse:registerScriptHandler has wrong number of arguments: 1, was expecting 2\n"},
        {"cc.EventListenerKeyboard:create():registerScriptHandler(f, 38, 1)",
         "cc.EventListenerKeyboard:registerScriptHandler has wrong number of arguments: 3, was expecting "
         "2\n"},
        {"cc.EventListenerTouchOneByOne:create():clone(f)",
         "cc.EventListenerTouchOneByOne:clone has wrong number of arguments: 1, was expecting 0\n"},
        {"cc.EventListenerKeyboard.registerScriptHandler(cc.Node:create(), f, 38)",
         "invalid 'self' in function 'cc.EventListenerKeyboard:registerScriptHandler'"},
    };
    // f is a real function, so every case would pass a function that could be referenced.
    run("f = function() end");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const int references = referencedFunctions();
        EXPECT_EQ(errorOf(c.code), c.message);
        // Each failing call leaves the reference count unchanged, even when it carries f.
        EXPECT_EQ(referencedFunctions(), references);
    }
    run("f = nil");
}

TEST_F(ListenerTest, NonFunctionHandlerReachesNoLuaFunction) {
    run(R"(
        keys = cc.EventListenerKeyboard:create()
        keys:registerScriptHandler("not a function", 38)
        dispatcher:addEventListenerWithFixedPriority(keys, 1)
    )");
    EventKeyboard press(KeyCode::KEY_A, true);
    dispatcher()->dispatchEvent(&press);
    // The handler was registered with a string, so dispatching the key runs no Lua code and
    // nothing is noted.
    EXPECT_EQ(noted(), "");
    run("keys = nil");
}

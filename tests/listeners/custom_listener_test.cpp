// Custom-event listeners made in Lua, the dispatcher methods scripts use with them, and ending the director
// from a script.
#include "ListenerFixture.h"

#include "base/EventCustom.h"

using namespace cocos2d;

// Three dispatches target the listener: a custom event under another name, which it must ignore;
// its own name sent from C++ with a user-data pointer the handler never reads; and its own name
// dispatched by a script.
TEST_F(ListenerTest, CustomListenerReceivesItsEventAsEventCustom) {
    run(R"(
        drop = cc.EventListenerCustom:create("APP.EVENT.DROP", function(event)
            note(tolua.type(event), event:getEventName())
        end)
        dispatcher:addEventListenerWithFixedPriority(drop, 1)
    )");
    EXPECT_EQ(eval("tolua.type(drop)"), "cc.EventListenerCustom");
    dispatcher()->dispatchCustomEvent("APP.EVENT.OTHER");
    std::string path = "/tmp/dropped file.txt";
    // The pointer only has to live through this synchronous dispatch, so a local string is enough.
    dispatcher()->dispatchCustomEvent("APP.EVENT.DROP", &path);
    EXPECT_EQ(noted(), "cc.EventCustom APP.EVENT.DROP");

    // Scripts dispatch their own custom events too.
    run("dispatcher:dispatchEvent(cc.EventCustom:new('APP.EVENT.DROP'))");
    EXPECT_EQ(noted(), "cc.EventCustom APP.EVENT.DROP|cc.EventCustom APP.EVENT.DROP");

    // Disabled, and then removed: nothing more arrives.
    run("drop:setEnabled(false)");
    // A disabled listener stays registered but is skipped, so this dispatch adds nothing to the
    // log.
    dispatcher()->dispatchCustomEvent("APP.EVENT.DROP");
    run("drop:setEnabled(true); dispatcher:removeEventListener(drop)");
    // After removal the listener gets nothing, even though it was enabled again first.
    dispatcher()->dispatchCustomEvent("APP.EVENT.DROP");
    // Two entries, from the C++ dispatch and the script dispatch above, mean neither of the last
    // two dispatches reached the handler.
    EXPECT_EQ(eval("#log"), "2");
    run("drop = nil");
}

// The listener is tied to the node, so it hears events only while the node is in the running
// scene; after removeFromParent the second ping is not logged.
TEST_F(ListenerTest, SceneGraphListenerHearsEventsWhileItsNodeRuns) {
    run(R"(
        node = cc.Node:create()
        scene:addChild(node)
        custom = cc.EventListenerCustom:create("ping", function() note("ping") end)
        node:getEventDispatcher():addEventListenerWithSceneGraphPriority(custom, node)
    )");
    dispatcher()->dispatchCustomEvent("ping");
    run("node:removeFromParent()");
    dispatcher()->dispatchCustomEvent("ping");
    EXPECT_EQ(noted(), "ping");
    run("node = nil; custom = nil");
}

TEST_F(ListenerTest, ListenerHandlersAreReleasedWithTheListener) {
    // Baseline count of Lua functions held by reference, so the checks count only what this test
    // adds.
    const int references = referencedFunctions();
    run(R"(
        custom = cc.EventListenerCustom:create("ping", function() end)
        acc = cc.EventListenerAcceleration:create(function() end)
        keys = cc.EventListenerKeyboard:create()
        keys:registerScriptHandler(function() end, 38)
    )");
    // Three references: the custom and acceleration handlers passed to create, and the keyboard
    // handler registered afterwards.
    EXPECT_EQ(referencedFunctions(), references + 3);
    run("custom = nil; acc = nil; keys = nil");
    // The check comes after draining the autorelease pool, so any listener still held there has
    // been released, and its handler reference with it.
    testhooks::drainPool();
    EXPECT_EQ(referencedFunctions(), references);
}

// The scheduled function asks to end and then, in the same call, still finds a running scene: the
// end waits until the frame is over.
TEST_F(ListenerTest, EndToLuaEndsTheDirectorAfterTheCurrentFrame) {
    run(R"(
        local director = cc.Director:getInstance()
        director:getScheduler():scheduleScriptFunc(function()
            director:endToLua()
            ended = director:getRunningScene() ~= nil
        end, 0, false)
    )");
    // Nothing has ended before a frame has run the scheduled function.
    EXPECT_FALSE(Director::getInstance()->isEnded());
    testhooks::stepFrame();
    EXPECT_EQ(eval("ended"), "true") << "the frame that asked to end ran to its end";
    EXPECT_TRUE(Director::getInstance()->isEnded());
    run("ended = nil");
}

// The listener stays in the dispatcher across the restart, while its handler lived in the old
// state.
TEST_F(ListenerTest, AListenerOutlivingItsLuaStateReachesNothingAfterARestart) {
    run(R"(
        restartProbe = cc.EventListenerCustom:create("ping", function() note("old state") end)
        dispatcher:addEventListenerWithFixedPriority(restartProbe, 1)
    )");
    restartLua();
    // log and note are defined again in the new state, and eight new handlers take references
    // there, so a reference the old listener kept could match one of them; the empty log shows the
    // ping calls none.
    run(R"(
        log = {}
        function note(...) log[#log + 1] = table.concat({...}, " ") end
        handlers = {}
        for i = 1, 8 do handlers[i] = cc.EventListenerCustom:create("other", function() note("new state") end) end
    )");
    dispatcher()->dispatchCustomEvent("ping");
    EXPECT_EQ(noted(), "");
    run("handlers = nil");
}

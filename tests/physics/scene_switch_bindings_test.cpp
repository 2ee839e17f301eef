// Scene switches from scripts: the order of the enter, exit and cleanup events in a replace, a push and a
// pop, switches that come back within one frame and change nothing, and the switches the Director refuses.
#include "CoreBindFixture.h"
#include "LogCapture.h"

#include "2d/Scene.h"
#include "base/Director.h"

#include <string>
#include <vector>

using namespace cocos2d;

namespace {

// The fixture wraps the fixture's running scene as A and records each node event of watched scenes
// in the Lua table events.
class SceneSwitchTest : public CoreBindTest {
protected:
    void SetUp() override {
        CoreBindTest::SetUp();
        run(R"(
            events = {}
            director = cc.Director:getInstance()
            -- A scene (with one child) whose node events are noted as "<name>:<event>".
            function watch(name, s)
                s = s or cc.Scene:create()
                s:registerScriptHandler(function(e) events[#events + 1] = name .. ":" .. e end)
                return s
            end
            A = watch("A", scene)
        )");
    }

    // The events noted since the last call, joined by ",".
    std::string taken() {
        // The events are read and then reset, so each check sees only what happened since the last
        // one.
        std::string out = eval("table.concat(events, ',')");
        run("events = {}");
        return out;
    }

    Scene* running() { return Director::getInstance()->getRunningScene(); }

    // The log capture catches the lines the Director writes when it refuses a scene.
    LogCapture logs;
};

}  // namespace

// A switch only takes effect on the next frame. A replace and a pop clean up the outgoing scene. A
// push only makes the covered scene exit.
TEST_F(SceneSwitchTest, ReplacePushAndPopSendTheEventsInTheEnginesOrder) {
    run("B = watch('B'); director:replaceScene(B)");
    EXPECT_EQ(taken(), "");
    EXPECT_EQ(eval("director:getRunningScene() == A"), "true") << "a replacement waits for the next frame";
    testhooks::stepFrame();
    EXPECT_EQ(taken(), "A:exitTransitionStart,A:exit,A:cleanup,B:enter,B:enterTransitionFinish");
    EXPECT_EQ(eval("director:getRunningScene() == B"), "true");

    run("C = watch('C'); director:pushScene(C)");
    testhooks::stepFrame();
    EXPECT_EQ(taken(), "B:exitTransitionStart,B:exit,C:enter,C:enterTransitionFinish")
        << "a covered scene is not cleaned up";
    run("director:popScene()");
    testhooks::stepFrame();
    EXPECT_EQ(taken(), "C:exitTransitionStart,C:exit,C:cleanup,B:enter,B:enterTransitionFinish");
    EXPECT_EQ(eval("director:getRunningScene() == B"), "true");
}

// Each round trip ends on A within one frame, so A sees no enter, exit or cleanup events, and it
// keeps running.
TEST_F(SceneSwitchTest, SwitchesThatComeBackWithinAFrameLeaveTheRunningSceneAlone) {
    const char* const roundTrips[] = {
        "director:replaceScene(A)",
        "director:pushScene(watch('B')); director:popScene()",
        "director:replaceScene(watch('B')); director:replaceScene(A)",
    };
    for (const char* trip : roundTrips) {
        SCOPED_TRACE(trip);
        run(trip);
        testhooks::runFrames(2);
        EXPECT_EQ(taken(), "");
        EXPECT_EQ(eval("director:getRunningScene() == A"), "true");
        EXPECT_TRUE(scene->isRunning());
    }
    // Its timers went on: nothing cleaned it up.
    run("ticks = 0; A:scheduleUpdateWithPriorityLua(function() ticks = ticks + 1 end, 0)");
    // Over two frames after replacing A with itself, its update ran twice, so its schedule was not
    // cleared.
    run("director:replaceScene(A)");
    testhooks::runFrames(2);
    EXPECT_EQ(eval("ticks"), "2");
    run("A:unscheduleUpdate(); ticks = nil");
}

// A refused switch logs exactly one line and changes neither the running scene nor the events.
TEST_F(SceneSwitchTest, ScenesThatCannotRunAreRefusedWithALogLine) {
    struct Case {
        const char* code;
        const char* line;
    };
    const Case cases[] = {
        {"local s = cc.Scene:create(); A:addChild(s); director:replaceScene(s)",
         "Director::replaceScene: the scene is a child of another node"},
        {"director:pushScene(A)", "Director::pushScene: the scene is already on the scene stack"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        logs.clear();
        run(c.code);
        testhooks::runFrames(2);
        EXPECT_EQ(logs.lines(), std::vector<std::string>({c.line}));
        EXPECT_EQ(running(), scene);
        EXPECT_EQ(taken(), "");
    }
    // Without a live scene the call does not reach the Director.
    for (const char* method : {"runWithScene", "replaceScene", "pushScene"}) {
        // The binding's error names its C function, which is built from the method name.
        const std::string fn = std::string("lua_cocos2dx_Director_") + method;
        EXPECT_EQ(errorOf(std::string("director:") + method + "(nil)"),
                  "invalid arguments in function '" + fn + "'");
        EXPECT_EQ(
            errorOf(std::string("director:") + method + "()"),
            std::string("cc.Director:") + method + " has wrong number of arguments: 0, was expecting 1\n");
    }
}

// initWithPhysics gives the running scene A both worlds. The second call returns true and keeps
// the same world, with its gravity of −500.
TEST_F(SceneSwitchTest, InitWithPhysicsGivesTheRunningSceneItsWorldsOnce) {
    EXPECT_EQ(eval("A:getPhysicsWorld()"), "nil");
    EXPECT_EQ(eval("A:getPhysics3DWorld()"), "nil");
    run("first = A:initWithPhysics(); world = A:getPhysicsWorld(); world:setGravity({x = 0, y = -500})");
    EXPECT_EQ(eval("first"), "true");
    EXPECT_EQ(eval("tolua.type(world)"), "cc.PhysicsWorld");
    EXPECT_EQ(eval("tolua.type(A:getPhysics3DWorld())"), "cc.Physics3DWorld");
    EXPECT_EQ(eval("world:getScene() == A"), "true");
    // A second call keeps the worlds the scene has, with their settings.
    EXPECT_EQ(eval("A:initWithPhysics()"), "true");
    EXPECT_EQ(eval("A:getPhysicsWorld() == world and A:getPhysicsWorld():getGravity().y"), "-500");
}

// The main scene while a script's own scene runs in its place, headless: the lobby under it waits as it was,
// the program's timers on the main scene still fire, and a restart asked for from the script's scene ends
// that scene in the old state and runs the new main script with the main scene back.
#include "MainScene.h"
#include "PendingUrl.h"
#include "ProgramLog.h"

#include "HeadlessMainScene.h"

#include "LuaEngine.h"
#include "LuaNotes.h"
#include "LuaSnippets.h"

#include "TestHooks.h"
#include "base/Director.h"
#include "base/NotificationCenter.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using cocos2d::Director;
using program_test::currentState;

namespace {

// `scene` is the headless main scene from the base fixture; the note counts are cleared before the
// base setup runs, so each test starts counting from zero.
class MainSceneAwayTest : public program_test::HeadlessMainSceneTest {
protected:
    void SetUp() override {
        notes().clear();
        HeadlessMainSceneTest::SetUp();
    }

    // Starts the scripts as the launch does, with note() in the state.
    void start(const std::string& mainScript) {
        // note() is registered in the state that restartLuaAfter left current, so the scripts here
        // call it from handlers that run later.
        writeMainScript(mainScript);
        scene->restartLuaAfter(0.0f);
        ASSERT_NE(currentState(), nullptr);
        lua_register(currentState(), "note", note);
    }

    // A null state fails the assertion and returns without running anything.
    void run(const std::string& code) {
        lua_State* L = currentState();
        ASSERT_NE(L, nullptr);
        luaRun(L, code);
    }

    // tostring of a Lua expression in the current state.
    std::string eval(const std::string& expression) {
        lua_State* L = currentState();
        // With no current state the result is "<no state>", which no expected value matches.
        return L ? luaEval(L, expression) : "<no state>";
    }
};

}  // namespace

TEST_F(MainSceneAwayTest, UnderAScriptsSceneTheLobbyWaitsAndTheProgramsTimersGoOn) {
    struct Way {
        const char* away;
        const char* back;
    };
    const Way ways[] = {
        {"director:replaceScene(game)", "director:replaceScene(hv.GetMainScene())"},
        {"director:pushScene(game)", "director:popScene()"},
    };
    // Each way leaves the main scene and comes back by a different Director call: replace for
    // replace, push for pop.
    for (const Way& way : ways) {
        SCOPED_TRACE(way.away);
        start(R"(
            director = cc.Director:getInstance()
            lobby = cc.Node:create()
            hv.GetMainScene():addChild(lobby)
            ticks = 0
            lobby:scheduleUpdateWithPriorityLua(function() ticks = ticks + 1 end, 0)
            urls = {}
            function OnURLScheme(url) urls[#urls + 1] = url end
            game = cc.Scene:create()
        )");
        // The switch takes effect only on the next frame, so the running-scene check comes after
        // stepFrame.
        run(way.away);
        cocos2d::testhooks::stepFrame();
        ASSERT_NE(Director::getInstance()->getRunningScene(), scene);
        EXPECT_FALSE(scene->isRunning());
        const std::string ticksAway = eval("ticks");
        cocos2d::testhooks::runFrames(3);
        EXPECT_EQ(eval("ticks"), ticksAway) << "the lobby is off stage";

        // The program's one-shot work on the main scene fires all the same.
        OpenLogFile();
        // The stored URL reaches OnURLScheme within 10 frames even though the main scene is off
        // stage, so urls holds exactly that one entry.
        StorePendingUrl("halvora://room/3");
        cocos2d::testhooks::runFrames(10);
        EXPECT_EQ(eval("#urls .. ' ' .. tostring(urls[1])"), "1 halvora://room/3");

        run(way.back);
        cocos2d::testhooks::stepFrame();
        EXPECT_EQ(Director::getInstance()->getRunningScene(), scene);
        cocos2d::testhooks::runFrames(3);
        // Back on stage the update runs once per frame: ticks read as "5" away become 8 after the
        // three frames.
        EXPECT_EQ(std::stoi(eval("ticks")), std::stoi(ticksAway) + 3) << "the lobby came back as it was";
        EXPECT_EQ(eval("lobby:getParent() == hv.GetMainScene()"), "true");
        // Undone before the second way, so that way's OpenLogFile runs as it did the first time.
        ResetLogFileOpened();
    }
}

TEST_F(MainSceneAwayTest, ARestartFromAScriptsSceneEndsItAndRunsTheNewMainScriptWithTheMainSceneBack) {
    for (const char* away : {"pushScene", "replaceScene"}) {
        SCOPED_TRACE(away);
        notes().clear();
        // The old state gives the main scene a physics world and a child, and the script's scene
        // notes each of its node events.
        start(std::string(R"(
            local main = hv.GetMainScene()
            main:initWithPhysics()
            main:addChild(cc.Node:create())
            game = cc.Scene:createWithPhysics()
            game:registerScriptHandler(function(event) note("game " .. event) end)
            cc.Director:getInstance():)") +
              away + "(game)");
        cocos2d::testhooks::stepFrame();
        ASSERT_NE(Director::getInstance()->getRunningScene(), scene);
        ASSERT_NE(scene->getPhysicsWorld(), nullptr);

        // The new main script records, as it loads, whether the main scene is running, and its
        // child count and both physics worlds.
        writeMainScript(R"(
            local main = hv.GetMainScene()
            mainRunning = cc.Director:getInstance():getRunningScene() == main
            found = main:getChildrenCount() .. " " .. tostring(main:getPhysicsWorld()) .. " " ..
                tostring(main:getPhysics3DWorld())
        )");
        // oldState exists only in the old state, so its being nil after one frame shows the new
        // state took over.
        run("oldState = true; hv.ReloadLuaAfter(0)");
        cocos2d::testhooks::stepFrame();
        ASSERT_EQ(eval("oldState"), "nil") << "the restart waits for one tick only";
        EXPECT_EQ(eval("mainRunning"), "true");
        // "0 nil nil" means the old child and the old physics world did not carry into the new
        // scripts.
        EXPECT_EQ(eval("found"), "0 nil nil") << "the new scripts find the main scene as the launch left it";
        EXPECT_EQ(Director::getInstance()->getRunningScene(), scene);
        EXPECT_TRUE(scene->isRunning());
        // The script's scene ended in the old state, once.
        EXPECT_EQ(notes(), (std::map<std::string, int>{{"game cleanup", 1},
                                                       {"game enter", 1},
                                                       {"game enterTransitionFinish", 1},
                                                       {"game exit", 1},
                                                       {"game exitTransitionStart", 1}}));
        // Two more frames keep the main scene running, so a scene switch the old scripts had asked
        // for never takes effect.
        cocos2d::testhooks::runFrames(2);
        EXPECT_EQ(Director::getInstance()->getRunningScene(), scene) << "no switch the old scripts asked for";
    }
}

TEST_F(MainSceneAwayTest, TheNewScriptsObserveTheNamesTheOldScriptsObserved) {
    const std::string observe = R"(
        cc.NotificationCenter:getInstance():registerScriptObserver(cc.Director:getInstance(),
            function() note(%s) end, "EVT_NET_ONE_TEST")
    )";
    auto withNote = [&](const char* text) {
        std::string code = observe;
        code.replace(code.find("%s"), 2, text);
        return code;
    };
    // The second start replaces the first state, so one posted notification must reach only the
    // new observer: new state counts 1, old state 0.
    start(withNote("'old state'"));
    start(withNote("'new state'"));
    cocos2d::__NotificationCenter::getInstance()->postNotification("EVT_NET_ONE_TEST");
    EXPECT_EQ(notes()["new state"], 1);
    EXPECT_EQ(notes()["old state"], 0);
}

TEST_F(MainSceneAwayTest, ARestartTakesTheMainSceneBackFromUnderAScriptsScene) {
    // The main scene is running when the script tries to hang it under a new scene, so pcall
    // catches the refusal; the replace then takes it off stage.
    start(R"(
        director = cc.Director:getInstance()
        local _, message = pcall(function() cc.Scene:create():addChild(hv.GetMainScene()) end)
        refused = message:match('cc%.Node:addChild: .*')
        own = cc.Scene:create()
        director:replaceScene(own)
    )");
    EXPECT_EQ(eval("refused"),
              "cc.Node:addChild: a scene that is running or on the Director's scene stack cannot be a child");
    cocos2d::testhooks::stepFrame();
    // Off the stack, the main scene is a node like any other, and the script hangs it under its own scene.
    run("own:addChild(hv.GetMainScene())");
    // The main scene's parent is now `own`, the running scene.
    ASSERT_EQ(scene->getParent(), Director::getInstance()->getRunningScene());

    writeMainScript(R"(
        lobby = cc.Node:create()
        hv.GetMainScene():addChild(lobby)
    )");
    // The restart detaches the main scene from `own` and runs it again, so its parent is null and
    // the new lobby is running.
    run("hv.ReloadLuaAfter(0)");
    cocos2d::testhooks::stepFrame();
    EXPECT_EQ(scene->getParent(), nullptr);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), scene);
    EXPECT_EQ(eval("lobby:isRunning()"), "true") << "the new scripts' lobby shows";
}

TEST_F(MainSceneAwayTest, ARestartAskedForWhileTheOldScriptsCloseIsDropped) {
    // One handler asks for a restart with no delay on exit, the other with a 0.1 delay on cleanup;
    // each is asked while the old state closes.
    const std::string askOnExit = "function(event) if event == 'exit' then hv.ReloadLuaAfter(0) end end";
    const std::string askOnCleanup =
        "function(event) if event == 'cleanup' then hv.ReloadLuaAfter(0.1) end end";
    const struct {
        const char* what;
        std::string code;
    } rows[] = {
        {"the exit handler of a script's scene", "own = cc.Scene:create(); own:registerScriptHandler(" +
                                                     askOnExit +
                                                     "); cc.Director:getInstance():pushScene(own)"},
        {"the exit handler of a node of the lobby",
         "n = cc.Node:create(); n:registerScriptHandler(" + askOnExit + "); hv.GetMainScene():addChild(n)"},
        {"the cleanup handler of a node of the lobby, with a delay",
         "n = cc.Node:create(); n:registerScriptHandler(" + askOnCleanup +
             "); hv.GetMainScene():addChild(n)"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        start(row.code);
        cocos2d::testhooks::stepFrame();
        // An empty new main script, so nothing in the new state asks for a restart of its own.
        writeMainScript("");
        run("oldState = true; hv.ReloadLuaAfter(0)");
        cocos2d::testhooks::stepFrame();
        ASSERT_EQ(eval("oldState"), "nil") << "the restart did not run";
        run("newState = true");
        // newState lives only in the state that began after the first restart; if it still reads
        // true after 20 frames, the ask made while the old scripts closed started no second
        // restart.
        cocos2d::testhooks::runFrames(20);
        EXPECT_EQ(eval("newState"), "true") << "the new scripts were restarted once more";
    }
}

// The Lua start and restart routine of the main scene, URL dispatch and the payment result relay, without a
// window: the Director runs headless and the main script is written by each test.
#include "AppDelegate.h"
#include "MainScene.h"
#include "MTNotificationQueue.h"
#include "PendingUrl.h"
#include "ProgramLog.h"

#include "HeadlessMainScene.h"

#include "LuaEngine.h"
#include "LuaSnippets.h"
#include "tolua_fix.h"

#include "SoundFiles.h"
#include "TestHooks.h"
#include "audio/AudioEngine.h"
#include "audio/SimpleAudioEngine.h"
#include "base/Director.h"

#include <gtest/gtest.h>

#include <cstdlib>

using cocos2d::Director;
using cocos2d::LuaEngine;
using program_test::currentState;

namespace {

// Before the first OpenAL call of the process: the null device plays without a sound card.
const bool kNullDevice = (::setenv("ALSOFT_DRIVERS", "null", 1), true);

// A global number of the current state; -1 when it is not a number.
double globalNumber(const char* name) {
    // Looks the state up again on every call, so after a restart the same name is read from the
    // replacement state. A missing state also yields -1, which is how the tests tell that a global
    // of an old state is gone.
    lua_State* L = currentState();
    if (!L) return -1;
    lua_getglobal(L, name);
    double value = lua_isnumber(L, -1) ? lua_tonumber(L, -1) : -1;
    // Popping keeps the stack as it was; the URL test counts stack slots with lua_gettop and would
    // see this value otherwise.
    lua_pop(L, 1);
    return value;
}

// ASSERT_NE returns only from this helper when there is no state, so the calling test goes on and
// fails on its later expectations instead.
void runLua(const char* code) {
    lua_State* L = currentState();
    ASSERT_NE(L, nullptr);
    luaRun(L, code);
}

// Called from Lua: asks for a restart with the delay given and answers whether the state it runs in is still
// the current one when the request returns.
int askRestartFromLua(lua_State* L) {
    // luaL_optnumber gives 0 when Lua passes no argument or nil, so askRestart() and askRestart(0)
    // ask for the same thing.
    const float delay = static_cast<float>(luaL_optnumber(L, 1, 0.0));
    LuaEngine* before = LuaEngine::getInstanceIfExists();
    MainScene::getInstance()->restartLuaAfter(delay);
    // True only if neither the engine instance nor the current state changed during the request,
    // that is, the restart was put off instead of tearing down the state this C function is still
    // running in.
    lua_pushboolean(L, LuaEngine::getInstanceIfExists() == before && currentState() == L);
    return 1;
}

// Same check as askRestartFromLua but through restartLua(0.0f); the test below expects the state
// to survive this direct call from Lua as well.
int restartDirectlyFromLua(lua_State* L) {
    LuaEngine* before = LuaEngine::getInstanceIfExists();
    MainScene::getInstance()->restartLua(0.0f);
    lua_pushboolean(L, LuaEngine::getInstanceIfExists() == before && currentState() == L);
    return 1;
}

// Counts in shown how often the scene asks for the main window to be presented, so tests can tell
// a launch that shows the window from one that leaves it hidden.
class MainSceneTest : public program_test::HeadlessMainSceneTest {
protected:
    void SetUp() override {
        // Installed before the base SetUp runs, so a presentation made while the fixture starts is
        // counted too.
        MainScene::setMainWindowPresenter([this] { ++shown; });
        HeadlessMainSceneTest::SetUp();
    }

    void TearDown() override {
        // The presenter captures this; clearing it before the base teardown keeps a later launch
        // from calling into a fixture that no longer exists.
        MainScene::setMainWindowPresenter(nullptr);
        HeadlessMainSceneTest::TearDown();
    }

    int shown = 0;
};

}  // namespace

TEST_F(MainSceneTest, TheLaunchRunsTheMainScriptAtOnceWithTheProgramsLibrariesAndShowsTheWindow) {
    writeMainScript(
        "mainRuns = (mainRuns or 0) + 1 "
        "libraries = (type(gg) == 'table' and 1 or 0) + (type(hv) == 'table' and 2 or 0) + "
        "(type(cs) == 'table' and type(cs.Socket) == 'table' and 4 or 0)");
    // Called from C++ and not from Lua, a zero delay runs the main script before the call returns;
    // the expectations that follow check at once, with no frame stepped.
    scene->restartLuaAfter(0.0f);
    EXPECT_EQ(globalNumber("mainRuns"), 1);
    // Each library adds its own bit, so a missing one shows in the sum: without cs.Socket the
    // value would be 3, not 7.
    EXPECT_EQ(globalNumber("libraries"), 7) << "gg 1, hv 2, cs.Socket 4";
    EXPECT_EQ(shown, 1);
}

TEST_F(MainSceneTest, EveryRestartLeavesExactlyOneNotificationDrain) {
    writeMainScript("");
    for (int i = 0; i < 3; ++i)
        scene->restartLuaAfter(0.0f);
    // After three restarts the queue's drain must be scheduled once; a restart that scheduled it
    // again without removing the old entry would leave 3.
    EXPECT_EQ(cocos2d::testhooks::schedulerEntriesForTarget(MTNotificationQueue::getInstance()), 1u);
}

TEST_F(MainSceneTest, ReloadLuaAfterFromAScriptRestartsOnTheNextTick) {
    writeMainScript("starts = (starts or 0) + 1");
    scene->restartLuaAfter(0.0f);
    lua_State* L = currentState();
    // The reload is asked for from inside Lua, so the chunk must finish: stillHere gets set in the
    // old state, and the state pointer is still the same afterwards.
    runLua("hv.ReloadLuaAfter(0) stillHere = 1");
    EXPECT_EQ(currentState(), L);
    EXPECT_EQ(globalNumber("stillHere"), 1);
    cocos2d::testhooks::stepFrame();
    // One frame performs the restart. The fresh state never ran stillHere = 1, and starts is 1
    // because the counter began again from nil in the new state.
    EXPECT_EQ(globalNumber("stillHere"), -1);
    EXPECT_EQ(globalNumber("starts"), 1);
    // One presentation from the first launch and one from the reload.
    EXPECT_EQ(shown, 2);
}

TEST_F(MainSceneTest, ARestartReplacesTheStateEmptiesTheSceneAndKeepsWhatOutlivesIt) {
    writeMainScript("generation = 1");
    scene->restartLuaAfter(0.0f);
    lua_State* oldState = currentState();
    ASSERT_NE(oldState, nullptr);
    runLua("leftover = 42");
    lua_getglobal(oldState, "print");
    // Takes a function reference id in the old state, so the id taken after the restart can be
    // compared with it.
    const int oldRef = toluafix_ref_function(oldState, -1, 0);
    lua_pop(oldState, 1);
    scene->addChild(cocos2d::Node::create());
    int payCalls = 0;
    scene->onPayResult = [&payCalls](int, const char*) { ++payCalls; };

    // A delay of half a second must not act within this call; leftover stays readable until frames
    // have passed.
    scene->restartLuaAfter(0.5f);
    EXPECT_EQ(globalNumber("leftover"), 42) << "a delayed restart must wait for a later frame";
    // Steps frames until the old global disappears, which marks the moment the replacement state
    // ran the script.
    ASSERT_TRUE(cocos2d::testhooks::runUntil([] { return globalNumber("leftover") == -1; }));

    EXPECT_EQ(globalNumber("generation"), 1);
    // The node added before the restart is gone: the scene is emptied but stays the running scene.
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), scene);
    // Function reference ids never repeat within a run.
    lua_State* L = currentState();
    lua_getglobal(L, "print");
    EXPECT_GT(toluafix_ref_function(L, -1, 0), oldRef);
    lua_pop(L, 1);
    // The callback slots belong to the scene, not to the state.
    scene->relayPayResult(1, nullptr);
    EXPECT_EQ(payCalls, 1);
    EXPECT_EQ(shown, 2);
}

TEST_F(MainSceneTest, ARestartStopsEverySoundTheOldScriptsStarted) {
    using cocos2d::experimental::AudioEngine;
    // A 0.1 second mono 16-bit WAV at 22050 Hz, written into the scripts folder so the plain name
    // 'blip.wav' resolves.
    const SoundSpec blip = {"blip.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 22050, 1, 0.1};
    ASSERT_TRUE(writeSound(scripts.path() + blip.name, blip));
    // Twenty looping effects, a looping music and a looping sound of the other engine per run: restarts
    // that left them playing would hold every source the device has after a dozen runs.
    writeMainScript(R"(
        local audio = cc.SimpleAudioEngine:getInstance()
        failed = 0
        for i = 1, 20 do
            if audio:playEffect('blip.wav', true) == 0 then failed = failed + 1 end
        end
        audio:playMusic('blip.wav', true)
        if ccexp.AudioEngine:play2d('blip.wav', true) < 0 then failed = failed + 1 end
    )");
    for (int run = 1; run <= 15; ++run) {
        SCOPED_TRACE(run);
        scene->restartLuaAfter(0.0f);
        EXPECT_EQ(globalNumber("failed"), 0);
        // 20 effects, one music and one play2d sound make 22. If the previous run's sounds
        // survived the restart, the count would grow by 22 each run instead.
        EXPECT_EQ(AudioEngine::getPlayingAudioCount(), 22);
        cocos2d::testhooks::stepFrame();
    }
    // Ends the engine's singleton so its looping sounds do not outlive this test.
    CocosDenshion::SimpleAudioEngine::end();
}

TEST_F(MainSceneTest, ARestartAskedForFromLuaNeverClosesTheRunningState) {
    writeMainScript("starts = (starts or 0) + 1");
    scene->restartLuaAfter(0.0f);
    const struct {
        const char* name;
        lua_CFunction function;
    } askers[] = {{"restartLuaAfter(0)", askRestartFromLua}, {"restartLua", restartDirectlyFromLua}};
    for (const auto& asker : askers) {
        SCOPED_TRACE(asker.name);
        lua_State* L = currentState();
        // Registered anew on each pass, since the previous pass ended with a fresh state that
        // lacks the function.
        lua_register(L, "askRestart", asker.function);
        runLua("stateKept = askRestart(0)");
        lua_getglobal(L, "stateKept");
        EXPECT_TRUE(lua_toboolean(L, -1)) << "the state was replaced under the running Lua code";
        lua_pop(L, 1);
        EXPECT_EQ(currentState(), L);

        // The deferred restart happens on this frame; the state read next must be a new one
        // without stateKept.
        cocos2d::testhooks::stepFrame();
        lua_State* fresh = currentState();
        ASSERT_NE(fresh, nullptr);
        lua_getglobal(fresh, "stateKept");
        EXPECT_TRUE(lua_isnil(fresh, -1)) << "the restart did not happen on the next tick";
        lua_pop(fresh, 1);
    }
    // The first launch plus the two restarts asked for from Lua.
    EXPECT_EQ(shown, 3);
}

// Only a script that returns a non-zero number keeps the window hidden; a zero result, a Lua error
// and a missing script all show it.
TEST_F(MainSceneTest, OnlyANonZeroResultOfTheMainScriptLeavesTheWindowUnshown) {
    const struct {
        const char* script;  // nullptr: no main script at all
        int shown;
    } rows[] = {
        {"return 1", 0},
        {"return 0", 1},
        {"error('broken')", 1},
        {nullptr, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.script ? row.script : "(missing)");
        if (row.script)
            writeMainScript(row.script);
        else
            ::remove((scripts.path() + "Halvora/hvMain.lua").c_str());
        // Reset for each row, so every row counts only its own launch.
        shown = 0;
        scene->restartLuaAfter(0.0f);
        EXPECT_EQ(shown, row.shown);
    }
}

TEST_F(MainSceneTest, APendingUrlReachesOnURLSchemeOnceAndIsForgotten) {
    writeMainScript("urls = {} function OnURLScheme(url) urls[#urls + 1] = url end");
    scene->restartLuaAfter(0.0f);
    lua_State* L = currentState();

    // With nothing pending, the dispatch must not call the handler; urlCount later proves only one
    // URL arrived.
    MainScene::dispatchUrlScheme();  // nothing pending
    MainScene::setPendingUrl("halvora://room/7");
    // A value of the caller's sits on the stack; the dispatches must leave it in place, hence the
    // count of 1 checked below.
    lua_pushinteger(L, 5);  // the caller's value stays where it is
    MainScene::dispatchUrlScheme();
    // The second dispatch finds nothing, because the first one forgot the URL after delivering it.
    MainScene::dispatchUrlScheme();
    EXPECT_EQ(lua_gettop(L), 1);
    // Clears the test's own value so that the check after the failing handler can expect an empty
    // stack.
    lua_settop(L, 0);
    runLua("urlCount = #urls; firstUrl = urls[1]");
    EXPECT_EQ(globalNumber("urlCount"), 1);
    lua_getglobal(L, "firstUrl");
    EXPECT_STREQ(lua_tostring(L, -1), "halvora://room/7");
    lua_pop(L, 1);

    // A failing handler still consumes the URL and leaves the stack as it was.
    runLua("function OnURLScheme(url) failures = (failures or 0) + 1 error('no') end");
    MainScene::setPendingUrl("halvora://again");
    MainScene::dispatchUrlScheme();
    // Were the URL kept after the error, this call would run the handler again and failures would
    // be 2.
    MainScene::dispatchUrlScheme();
    EXPECT_EQ(globalNumber("failures"), 1);
    EXPECT_EQ(lua_gettop(L), 0);
}

TEST_F(MainSceneTest, AStoredUrlArrivesATenthOfASecondLaterOnlyOnceTheProgramRuns) {
    writeMainScript("urls = {} function OnURLScheme(url) urls[#urls + 1] = url end");
    scene->restartLuaAfter(0.0f);
    // Puts the log back to unopened, so the URL stored next comes before the launch has opened the
    // log.
    ResetLogFileOpened();
    StorePendingUrl("halvora://early");
    // Twenty frames pass, and nothing may be delivered while the log is still closed.
    cocos2d::testhooks::runFrames(20);
    runLua("urlCount = #urls");
    EXPECT_EQ(globalNumber("urlCount"), 0) << "before the launch opened the log nothing is handed over";

    OpenLogFile();
    StorePendingUrl("halvora://room/9");
    // At 0.05 seconds the tenth of a second has not yet passed, so nothing has been delivered.
    cocos2d::testhooks::stepFrame(0.05f);
    runLua("urlCount = #urls");
    EXPECT_EQ(globalNumber("urlCount"), 0);
    // Brings the total to 0.11 seconds, past the tenth of a second; one more short frame follows
    // before checking.
    cocos2d::testhooks::stepFrame(0.06f);
    cocos2d::testhooks::stepFrame(0.01f);
    runLua("urlCount = #urls; lastUrl = urls[#urls]");
    // One URL only, and the later one: storing again overwrote the early URL instead of queueing
    // behind it.
    EXPECT_EQ(globalNumber("urlCount"), 1) << "the later URL replaced the early one";
    lua_State* L = currentState();
    lua_getglobal(L, "lastUrl");
    EXPECT_STREQ(lua_tostring(L, -1), "halvora://room/9");
    lua_pop(L, 1);
}

TEST(MainScenePayment, ResultsAreMappedToTheirTexts) {
    MainScene* scene = MainScene::create();
    ASSERT_NE(scene, nullptr);
    // Retained so the scene stays alive through every row; the release at the end balances it.
    scene->retain();
    const struct {
        int code;
        const char* text;
        int success;
        const char* expected;  // nullptr: no text
    } rows[] = {
        {1, "ignored", 1, "支付成功"}, {2, nullptr, 0, "支付等待"}, {3, "余额不足", 0, "余额不足"},
        {3, "", 0, "支付失败"},        {3, nullptr, 0, "支付失败"}, {7, "x", 0, nullptr},
    };
    for (const auto& row : rows) {
        int success = -1;
        std::string text = "<none>";
        scene->onPayResult = [&](int ok, const char* message) {
            success = ok;
            text = message ? message : "<null>";
        };
        scene->relayPayResult(row.code, row.text);
        EXPECT_EQ(success, row.success) << row.code;
        EXPECT_EQ(text, row.expected ? row.expected : "<null>") << row.code;
    }
    scene->onPayResult = nullptr;
    // With the slot cleared, relaying must simply do nothing.
    scene->relayPayResult(1, nullptr);  // no slot: nothing happens
    scene->release();
}

TEST(AppDelegateTest, EndsTheAudioEngineWhenItGoes) {
    // Creates the engine's singleton first so that the destructor of AppDelegate has something to
    // end.
    CocosDenshion::SimpleAudioEngine::getInstance();
    { AppDelegate app; }
    EXPECT_FALSE(CocosDenshion::SimpleAudioEngine::hasInstance());
}

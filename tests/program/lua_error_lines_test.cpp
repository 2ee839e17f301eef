// Calls into Lua made by the program's own code rather than by a handler id: a script error in any of them
// reaches the scripts' __G__TRACKBACK__ when they define one, as for every other call, and is otherwise one
// "[LUA ERROR]" line (which also reaches the program log's sink); each call still ends as it did.
#include "AppDelegate.h"
#include "DownloadQueue.h"
#include "LuaGlobalCalls.h"
#include "MainScene.h"
#include "WindowMessages.h"

#include "ProgramHarness.h"

#include "ComponentLua.h"
#include "LuaEngine.h"
#include "LuaSnippets.h"

#include "FramePump.h"
#include "LogCapture.h"
#include "TestHooks.h"
#include "base/ScriptSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Each line handed to the stack's unhandled-error sink, in order; every row clears it before its
// call and then compares it with the captured log lines, so an error line must reach both or the
// row fails.
std::vector<std::string> g_sunk;
void sinkLine(const char* line) {
    g_sunk.push_back(line);
}

// Installs the Lua engine as the script engine and points the stack's unhandled-error sink at
// sinkLine; TearDown undoes both in reverse order and drains the pool, so objects a row created do
// not outlive the test.
class LuaErrorLinesTest : public ::testing::Test {
protected:
    void SetUp() override {
        cocos2d::LuaEngine* engine = cocos2d::LuaEngine::getInstance();
        cocos2d::ScriptEngineManager::getInstance()->setScriptEngine(engine);
        stack = engine->getLuaStack();
        L = stack->getLuaState();
        // The sink is set on the class rather than on this stack, so it stays set for later tests
        // until TearDown clears it.
        cocos2d::LuaStack::setUnhandledErrorSink(sinkLine);
    }

    void TearDown() override {
        cocos2d::LuaStack::setUnhandledErrorSink(nullptr);
        cocos2d::ScriptEngineManager::getInstance()->removeScriptEngine();
        cocos2d::testhooks::drainPool();
    }

    // Emptying the stack after each snippet lets a row check that its call leaves exactly one
    // value behind.
    void run(const std::string& code) {
        luaRun(L, code);
        lua_settop(L, 0);
    }

    // A nil or non-number global reads as 0, since lua_tonumber gives 0 for those; the pop keeps
    // the stack as it was.
    double global(const char* name) {
        lua_getglobal(L, name);
        double value = lua_tonumber(L, -1);
        lua_pop(L, 1);
        return value;
    }

    program_test::TempDir folder;
    cocos2d::LuaStack* stack = nullptr;
    lua_State* L = nullptr;
    LogCapture logs;
};

// Returns whether the queue went idle within 30 seconds of pumped frames; callers pass a fresh key
// ("key1", "key2", ...) on each call.
bool downloadEnds(const std::string& key, const std::string& path) {
    CDownloadQueue* queue = CDownloadQueue::getInstance();
    // Refused by the downloader at once; the end still comes through the frame loop.
    queue->AddTask("ftp://127.0.0.1/nothing", path, key);
    return pumpUntil([queue] { return !queue->IsBusy(); }, 30.0);
}

}  // namespace

TEST_F(LuaErrorLinesTest, AScriptErrorInEachCallReachesTheScriptsHandlerOrIsOneLine) {
    const std::string component = folder.path() + "component.lua";
    const std::string brokenComponent = folder.path() + "broken.lua";
    // The component counts its run in `reached` before raising, so its row expects 1; "return {"
    // never compiles, so that row expects 0.
    writeFile(component, "reached = reached + 1 error('component broke')");
    writeFile(brokenComponent, "return {");
    AppDelegate app;
    int downloads = 0;

    const struct {
        const char* what;
        const char* script;          // run before the call
        const char* message;         // what the one line holds; null: no line at all
        int reached;                 // how often the script's function ran
        std::function<bool()> call;  // true when the call ended as it does without the error line
    } rows[] = {
        {"OnCloseWin32 raises", "function OnCloseWin32() reached = reached + 1 error('close broke') end",
         "close broke", 1, [] { return !scriptsHandleClose(); }},
        {"OnCloseWin32 undefined", "OnCloseWin32 = nil", nullptr, 0, [] { return !scriptsHandleClose(); }},
        {"OnURLScheme raises",
         "function OnURLScheme(url) reached = reached + 1 error('url broke: ' .. url) end",
         "url broke: halvora://room/9", 1,
         [] {
             // The second dispatch finds no pending URL, so the handler runs once and the row
             // expects reached 1 and a single error line.
             MainScene::setPendingUrl("halvora://room/9");
             MainScene::dispatchUrlScheme();
             MainScene::dispatchUrlScheme();  // the URL went with the first
             return true;
         }},
        {"OnURLScheme undefined", "OnURLScheme = nil", nullptr, 0,
         [] {
             MainScene::setPendingUrl("halvora://room/9");
             MainScene::dispatchUrlScheme();
             return true;
         }},
        {"applicationDidEnterBackground raises",
         "function applicationDidEnterBackground() reached = reached + 1 error('background broke') end",
         "background broke", 1,
         [&app] {
             // These calls report nothing, so the row rests on `reached` and the logged line
             // alone.
             app.applicationDidEnterBackground();
             return true;
         }},
        {"applicationWillEnterForeground raises",
         "function applicationWillEnterForeground() reached = reached + 1 error('foreground broke') end",
         "foreground broke", 1,
         [&app] {
             app.applicationWillEnterForeground();
             return true;
         }},
        {"applicationWillEnterForeground undefined", "applicationWillEnterForeground = nil", nullptr, 0,
         [] { return !CallLuaGlobalFunction("applicationWillEnterForeground"); }},
        {"DownloaderCall.OnDownloadEnd raises",
         "DownloaderCall = { OnDownloadEnd = function(ok, url, path, key) reached = reached + 1 "
         "error('download end broke: ' .. tostring(ok)) end }",
         "download end broke: false", 1,
         [&] { return downloadEnds("key" + std::to_string(++downloads), folder.path() + "download"); }},
        {"DownloaderCall undefined", "DownloaderCall = nil", nullptr, 0,
         [&] { return downloadEnds("key" + std::to_string(++downloads), folder.path() + "download"); }},
        {"a component script that raises", "", "component broke", 1,
         [&] { return !cocos2d::ComponentLua::create(component)->isLoaded(); }},
        {"a component script that does not compile", "", "broken.lua\"]:1: unexpected symbol near '<eof>'", 0,
         [&] { return !cocos2d::ComponentLua::create(brokenComponent)->isLoaded(); }},
        {"executeString of code that does not compile", "", "unexpected symbol near '='", 0,
         [this] { return stack->executeString("reached = = 1") == 0; }},
    };
    // Each row runs twice: first with no __G__TRACKBACK__, when an error must be one logged line
    // that also reaches the sink, then with a handler that counts its calls in `traced` and keeps
    // the message in `seen`, when nothing may be logged.
    for (const bool withTraceback : {false, true}) {
        run(withTraceback ? "function __G__TRACKBACK__(m) traced = traced + 1 seen = tostring(m) return m end"
                          : "__G__TRACKBACK__ = nil");
        for (const auto& row : rows) {
            SCOPED_TRACE(std::string(row.what) + (withTraceback ? ", with __G__TRACKBACK__" : ""));
            // The handler defined for this pass stays in place; only the counters are reset before
            // each row's own script.
            run(std::string("reached = 0 traced = 0 seen = '' ") + row.script);
            logs.clear();
            g_sunk.clear();
            // After the call the stack must hold just this one value, so a call that leaves extra
            // values or pops the caller's value fails the gettop check.
            lua_pushinteger(L, 77);  // the caller's value stays where it is
            EXPECT_TRUE(row.call());
            EXPECT_EQ(lua_gettop(L), 1);
            lua_settop(L, 0);
            EXPECT_EQ(global("reached"), row.reached);
            const std::vector<std::string> logged = logs.lines();
            // Rows without a message and every row under the handler share this branch: no log
            // line and no sink line in either case.
            if (!row.message || withTraceback) {
                EXPECT_TRUE(logged.empty()) << logged.front();
                EXPECT_TRUE(g_sunk.empty());
                // The scripts' handler sees each error once, with its message, and nothing else.
                EXPECT_EQ(global("traced"), row.message && withTraceback ? 1 : 0);
                lua_getglobal(L, "seen");
                // An unset or non-string `seen` becomes an empty string.
                const std::string seen = lua_tostring(L, -1) ? lua_tostring(L, -1) : "";
                lua_pop(L, 1);
                if (row.message) {
                    EXPECT_NE(seen.find(row.message), std::string::npos) << seen;
                }
                continue;
            }
            EXPECT_EQ(global("traced"), 0);
            EXPECT_EQ(logged.size(), 1u);
            // A wrong count skips the per-line checks, so logged[0] is never read from an empty
            // vector.
            if (logged.size() != 1) continue;
            // 12 is the length of "[LUA ERROR] ", so the line must start with that prefix.
            EXPECT_EQ(logged[0].compare(0, 12, "[LUA ERROR] "), 0) << logged[0];
            EXPECT_NE(logged[0].find(row.message), std::string::npos) << logged[0];
            EXPECT_EQ(g_sunk, logged);
        }
    }
}

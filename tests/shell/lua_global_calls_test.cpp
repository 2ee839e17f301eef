// Calls of Lua globals by name: success, every failure, and an unchanged Lua stack either way.
#include "LuaGlobalCalls.h"
#include "ButtonClickEffect.h"

#include "ui/UIWidget.h"

#include "LuaEngine.h"
#include "LuaSnippets.h"

#include "base/AutoreleasePool.h"
#include "base/ScriptSupport.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <string>

namespace {

// The fixture installs the Lua engine as the script engine and defines globals that append to the
// Lua table calls, so each test can read back which functions ran and with what arguments.
class LuaGlobalCallsTest : public ::testing::Test {
protected:
    void SetUp() override {
        cocos2d::LuaEngine* engine = cocos2d::LuaEngine::getInstance();
        cocos2d::ScriptEngineManager::getInstance()->setScriptEngine(engine);
        L = engine->getLuaStack()->getLuaState();
        run("calls = {}\n"
            "function record() calls[#calls + 1] = 'record' end\n"
            "function fails() error('boom') end\n"
            "function playSound(name) calls[#calls + 1] = 'sound ' .. name end\n"
            "function playMusic(name, loop) calls[#calls + 1] = 'music ' .. name .. ' ' .. tostring(loop) "
            "end\n"
            "function stopMusic(flag) calls[#calls + 1] = 'stop ' .. tostring(flag) end\n"
            "notAFunction = 5\n");
    }
    // Removing the engine and draining the autorelease pool keep objects from this test out of the
    // next one.
    void TearDown() override {
        cocos2d::ScriptEngineManager::getInstance()->removeScriptEngine();
        cocos2d::PoolManager::getInstance()->drain();
    }

    void run(const char* code) {
        luaRun(L, code);
        // Whatever the chunk left is cleared, so the stack-height checks in the tests start from
        // zero.
        lua_settop(L, 0);
    }
    std::string calls() { return luaEval(L, "table.concat(calls, ',')"); }

    lua_State* L = nullptr;
};

// The two values pushed first stand for a calling binding's frame. After every call, successful or
// failed, including one with a null name, the stack must still hold exactly these two.
TEST_F(LuaGlobalCallsTest, GlobalsAreCalledWithTheirArgumentsAndFailuresReportFalse) {
    // Values a calling binding has on its stack must survive every call.
    lua_pushinteger(L, 11);
    lua_pushstring(L, "frame");
    struct Case {
        const char* name;
        bool ok;
    } cases[] = {
        {"record", true}, {"missing", false}, {"fails", false}, {"notAFunction", false}, {nullptr, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.ok, CallLuaGlobalFunction(c.name)) << (c.name ? c.name : "null");
        EXPECT_EQ(2, lua_gettop(L)) << (c.name ? c.name : "null");
    }
    EXPECT_TRUE(LuaPlaySound("Sound/ThinClick.mp3"));
    EXPECT_TRUE(LuaPlayMusic("bgm.mp3", true));
    LuaStopMusic(false);
    EXPECT_EQ(2, lua_gettop(L));
    EXPECT_STREQ("frame", lua_tostring(L, -1));
    lua_settop(L, 0);
    // The record shows that only "record" ran among the named calls. It also shows that the sound,
    // music and stop wrappers pass their arguments through, with true and false turned into text
    // by tostring.
    EXPECT_EQ("record,sound Sound/ThinClick.mp3,music bgm.mp3 true,stop false", calls());
}

// A globals metatable that raises on unknown names turns the lookup into a Lua error, which the
// call catches and reports as false. Rebinding _G to a number also makes calls fail without
// raising, and the stack stays empty throughout.
TEST_F(LuaGlobalCallsTest, ErrorsFromAStrictGlobalsTableStayInsideTheCall) {
    run("setmetatable(_G, { __index = function(_, key) error('undefined global ' .. key) end })");
    EXPECT_FALSE(CallLuaGlobalFunction("missing"));
    EXPECT_TRUE(CallLuaGlobalFunction("record"));
    EXPECT_EQ(0, lua_gettop(L));

    run("_G = 5");
    EXPECT_FALSE(CallLuaGlobalFunction("record"));
    EXPECT_FALSE(LuaPlaySound("x"));
    EXPECT_EQ(0, lua_gettop(L));
}

// With no engine, the call fails and does not create an engine as a side effect.
TEST(LuaGlobalCallsWithoutEngineTest, NoEngineMeansNoCall) {
    cocos2d::ScriptEngineManager::getInstance()->removeScriptEngine();
    ASSERT_EQ(nullptr, cocos2d::LuaEngine::getInstanceIfExists());
    EXPECT_FALSE(CallLuaGlobalFunction("record"));
    EXPECT_EQ(nullptr, cocos2d::LuaEngine::getInstanceIfExists());
}

}  // namespace

// The scale at attach time, 2.0, is recorded. A press grows it by a tenth to 2.2 even after other
// code set 3.0, and a cancel restores it with no sound or callback. A release restores it, plays
// the click sound through Lua's playSound and then runs the callback.
TEST_F(LuaGlobalCallsTest, ButtonPressGrowsTheButtonAndReleaseClicksThenCallsBack) {
    using Type = cocos2d::ui::Widget::TouchEventType;
    cocos2d::ui::Widget* button = cocos2d::ui::Widget::create();
    button->setScale(2.0f);
    int callbacks = 0;
    AddButtonClickEffect(button, [&](cocos2d::Ref* sender) {
        EXPECT_EQ(sender, button);
        ++callbacks;
    });
    button->setScale(3.0f);  // changed by other code: the next press returns to the recorded scale
    button->dispatchTouchEvent(Type::BEGAN);
    EXPECT_FLOAT_EQ(button->getScale(), 2.2f);
    button->dispatchTouchEvent(Type::MOVED);
    EXPECT_FLOAT_EQ(button->getScale(), 2.2f);
    button->dispatchTouchEvent(Type::CANCELED);
    EXPECT_FLOAT_EQ(button->getScale(), 2.0f);
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(calls(), "");

    button->dispatchTouchEvent(Type::BEGAN);
    button->dispatchTouchEvent(Type::ENDED);
    EXPECT_FLOAT_EQ(button->getScale(), 2.0f);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(calls(), "sound Sound/ThinClick.mp3");

    AddButtonClickEffect(button, nullptr);  // no callback: the click sound alone
    // A release with no press before it still plays the sound.
    button->dispatchTouchEvent(Type::ENDED);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(calls(), "sound Sound/ThinClick.mp3,sound Sound/ThinClick.mp3");
}

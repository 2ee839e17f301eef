// The conventions of the hand-written bindings: count messages, receivers, non-function handlers, and the
// installers on class tables that are missing or generated.
#include "CoreBindFixture.h"

#include "cocos2d/CoreManual.h"
#include "cocos2d/ManualSupport.h"

#include <tolua++.h>

namespace {

struct CountCase {
    const char* code;
    const char* message;
};

const CountCase kCountCases[] = {
    {"n:registerScriptHandler()",
     "cc.Node:registerScriptHandler has wrong number of arguments: 0, was expecting 1\n"},
    {"n:unregisterScriptHandler(f)",
     "cc.Node:unregisterScriptHandler has wrong number of arguments: 1, was expecting 0\n"},
    {"n:scheduleUpdateWithPriorityLua(f)",
     "cc.Node:scheduleUpdateWithPriorityLua has wrong number of arguments: 1, was expecting 2\n"},
    {"n:unscheduleUpdate(1)", "cc.Node:unscheduleUpdate has wrong number of arguments: 1, was expecting 0\n"},
    {"n:getPosition(1, 2, 3)",
     "cc.Node:getPosition function in Node has wrong number of arguments: 3, was expecting 0\n"},
    {"n:setContentSize()", "cc.Node:setContentSize has wrong number of arguments: 0, was expecting 1 \n"},
    {"n:setAnchorPoint(1, 2, 3)",
     "cc.Node:setAnchorPoint has wrong number of arguments: 3, was expecting 1 \n"},
    {"n:enumerateChildren('x')", "enumerateChildren has wrong number of arguments: 1, was expecting 2 \n"},
    {"n:setAdditionalTransform({})",
     "cc.Node:setAdditionalTransform has wrong number of arguments: 1, was expecting 1 \n"},
    {"n:setRotationQuat(5)", "cc.Node:setRotationQuat has wrong number of arguments: 1, was expecting 1 \n"},
    {"s:scheduleScriptFunc(f, 0)",
     "cc.Scheduler:scheduleScriptFunc has wrong number of arguments: 2, was expecting 3\n"},
    {"s:unscheduleScriptEntry()",
     "cc.Scheduler:unscheduleScriptEntry has wrong number of arguments: 0, was expecting 1\n"},
    {"cc.CallFunc:create()", "cc.CallFunc:create has wrong number of arguments: 0, was expecting 1\n"},
    {"cc.CallFunc:create(f, 1, 2)", "cc.CallFunc:create has wrong number of arguments: 3, was expecting 1\n"},
    {"cc.Sequence:create()", "cc.Sequence:create has wrong number of arguments: 0, was expecting 1\n"},
    {"cc.Spawn:create()", "cc.Spawn:create has wrong number of arguments: 0, was expecting 1\n"},
};

}  // namespace

TEST_F(CoreBindTest, WrongArgumentCountsRaiseTheirExactMessages) {
    run("n = cc.Node:create(); s = cc.Director:getInstance():getScheduler(); f = function() end");
    for (const CountCase& c : kCountCases)
        EXPECT_EQ(errorOf(c.code), c.message) << c.code;
    run("n, s, f = nil");
}

namespace {

// Raises the form in the upvalue with a name no nameless form may show.
int raiseForm(lua_State* L) {
    const auto message = static_cast<manual::CountMessage>(lua_tointeger(L, lua_upvalueindex(1)));
    return manual::wrongCount(L, message, "ignored", 3, 1);
}

}  // namespace

TEST_F(CoreBindTest, CountMessagesWithoutANameTakeOnlyTheCounts) {
    struct Case {
        manual::CountMessage message;
        const char* text;
    };
    const Case cases[] = {
        {manual::CountMessage::Create, "create wrong number of arguments: 3, was expecting 1\n"},
        {manual::CountMessage::AlignItemsInRows,
         "'alignItemsInRows' has wrong number of arguments in tolua_cocos2dx_Menu_alignItemsInRows: 3, was "
         "expecting 1\n"},
        // No script reaches this one: every class with the two-number form hands other counts on.
        {manual::CountMessage::SetBlendFunc,
         "'setBlendFunc' has wrong number of arguments: 3, was expecting 1\n"},
    };
    for (const Case& c : cases) {
        lua_pushinteger(L, static_cast<lua_Integer>(c.message));
        lua_pushcclosure(L, raiseForm, 1);
        lua_setglobal(L, "raiseForm");
        EXPECT_EQ(errorOf("raiseForm()"), c.text) << c.text;
    }
    run("raiseForm = nil");
}

TEST_F(CoreBindTest, ReceiverOfTheWrongKindIsRefused) {
    EXPECT_EQ(errorOf("cc.Node.registerScriptHandler(cc.Node, function() end)"),
              "invalid 'self' in function 'cc.Node:registerScriptHandler'");
    EXPECT_EQ(errorOf("cc.Node.getPosition(cc.Director:getInstance())"),
              "invalid 'self' in function 'cc.Node:getPosition'");
    EXPECT_EQ(errorOf("cc.Scheduler.scheduleScriptFunc(cc.Node:create(), function() end, 0, false)"),
              "invalid 'self' in function 'cc.Scheduler:scheduleScriptFunc'");
    EXPECT_EQ(errorOf("cc.ActionCamera.reverse(cc.DelayTime:create(1))"),
              "invalid 'self' in function 'cc.ActionCamera:reverse'");
    // A box whose node is gone.
    run("gone = cc.Node:create()");
    cocos2d::testhooks::drainPool();
    EXPECT_EQ(errorOf("gone:registerScriptHandler(function() end)"),
              "invalid 'self' in function 'cc.Node:registerScriptHandler'");
    run("gone = nil");
}

TEST_F(CoreBindTest, NonFunctionHandlerIsStoredAsNothingToCall) {
    run("n = cc.Node:create(); n:registerScriptHandler(5); scene:addChild(n)");
    EXPECT_EQ(eval("n:isRunning()"), "true");
    run("n:removeFromParent(); n = nil");
}

TEST_F(CoreBindTest, HandWrittenMethodsReplaceGeneratedOnes) {
    // The generated form refuses a paused flag that is no boolean; the hand-written one defaults it.
    run(R"(
        local s = cc.Director:getInstance():getScheduler()
        local id = s:scheduleScriptFunc(function() end, 0, nil)
        s:unscheduleScriptEntry(id)
    )");
}

TEST(CoreManualInstallers, MissingClassTablesAreSkipped) {
    lua_State* L = luaL_newstate();
    tolua_open(L);
    // Only one class table; another name holds no table.
    lua_pushstring(L, "cc.Spawn");
    lua_newtable(L);
    lua_rawset(L, LUA_REGISTRYINDEX);
    lua_pushstring(L, "cc.Sequence");
    lua_pushnumber(L, 5);
    lua_rawset(L, LUA_REGISTRYINDEX);
    int top = lua_gettop(L);
    EXPECT_EQ(manual::registerCoreManualMethods(L), 0);
    EXPECT_EQ(lua_gettop(L), top);
    lua_getfield(L, LUA_REGISTRYINDEX, "cc.Spawn");
    lua_getfield(L, -1, "create");
    EXPECT_TRUE(lua_iscfunction(L, -1));
    lua_close(L);
    EXPECT_EQ(manual::registerCoreManualMethods(nullptr), 0);
}

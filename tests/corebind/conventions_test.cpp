// The conventions of the hand-written bindings: count messages, receivers, non-function handlers, and the
// installers on class tables that are missing or generated.
#include "CoreBindFixture.h"

#include "CoreClasses.h"
#include "cocos2d/CoreManual.h"
#include "cocos2d/CoreManualMethods.h"
#include "cocos2d/SceneManualMethods.h"
#include "cocos2d/ManualSupport.h"

#include <tolua++.h>

#include <string>

namespace {

// Pairs a Lua snippet with the exact error text that running it must raise.
struct CountCase {
    const char* code;
    const char* message;
};

// The snippets use the globals n, s and f that the test sets up first. Each message is compared
// character for character, including the space some leave before the newline and the different
// prefixes, so any change of wording in a binding must be copied here.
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
    // These globals must exist before the loop, or each snippet would fail on a nil index instead
    // of the count check.
    run("n = cc.Node:create(); s = cc.Director:getInstance():getScheduler(); f = function() end");
    // The streamed snippet labels a failure with the case that produced it.
    for (const CountCase& c : kCountCases)
        EXPECT_EQ(errorOf(c.code), c.message) << c.code;
    // Clears the globals this test created.
    run("n, s, f = nil");
}

namespace {

// Raises the form in the upvalue with a name no nameless form may show.
int raiseForm(lua_State* L) {
    // The upvalue holds the enum as an integer, pushed by the test before the closure is made; the
    // cast turns it back into the form.
    const auto message = static_cast<manual::CountMessage>(lua_tointeger(L, lua_upvalueindex(1)));
    // Passes the name "ignored" with counts 3 and 1. The nameless forms must print only the
    // counts, so each expected text shows 3 and 1 and never "ignored".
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
        // Each pass builds a fresh closure whose only upvalue is this case's form, then replaces
        // the global, so the call below raises this pass's form.
        lua_pushinteger(L, static_cast<lua_Integer>(c.message));
        lua_pushcclosure(L, raiseForm, 1);
        lua_setglobal(L, "raiseForm");
        EXPECT_EQ(errorOf("raiseForm()"), c.text) << c.text;
    }
    // Clears the global closure left by the last pass.
    run("raiseForm = nil");
}

// Three kinds of wrong receiver are refused the same way: the class table itself, an object of an
// unrelated class, and another action class (a DelayTime is no ActionCamera).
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
    // Releases the pooled node, so the Lua box keeps a node that no longer exists. The same self
    // check must refuse the call.
    cocos2d::testhooks::drainPool();
    EXPECT_EQ(errorOf("gone:registerScriptHandler(function() end)"),
              "invalid 'self' in function 'cc.Node:registerScriptHandler'");
    run("gone = nil");
}

// A colour is a number (0xRRGGBB) or a table with at least one of its keys; an entry id is a number. Anything
// else is a script's mistake and raises, where the conversions alone would read it as black or as id 0.
TEST_F(CoreBindTest, ColoursAndEntryIdsThatAreNotRaiseTheArgumentError) {
    // rgb flattens a colour into "r,g,b" so a read-back compares as one string.
    run(R"(
        n = cc.Node:create(); s = cc.Director:getInstance():getScheduler()
        layout = ccui.Layout:create(); button = ccui.Button:create(); text = ccui.Text:create()
        field = ccui.TextField:create(); edit = ccui.EditBox:create({width = 10, height = 10}, "")
        function rgb(c) return c.r .. ',' .. c.g .. ',' .. c.b end
    )");
    const struct {
        const char* code;
        // An outcome starting with '=' is a value to evaluate; anything else is the error text.
        const char* outcome;  // the error raised, or (with "=") the colour read back
    } rows[] = {
        {"n:setColor(5); return rgb(n:getColor())", "=0,0,5"},
        {"n:setColor(0x102030); return rgb(n:getColor())", "=16,32,48"},
        {"n:setColor({r = 7}); return rgb(n:getColor())", "=7,0,0"},
        {"n:setColor('x')", "invalid arguments in function 'lua_cocos2dx_Node_setColor'"},
        {"n:setColor('5')", "invalid arguments in function 'lua_cocos2dx_Node_setColor'"},
        {"n:setColor({})", "invalid arguments in function 'lua_cocos2dx_Node_setColor'"},
        {"n:setColor({x = 1, y = 2})", "invalid arguments in function 'lua_cocos2dx_Node_setColor'"},
        {"n:setColor(true)", "invalid arguments in function 'lua_cocos2dx_Node_setColor'"},
        {"n:setColor(nil)", "invalid arguments in function 'lua_cocos2dx_Node_setColor'"},
        {"layout:setBackGroundColor({})",
         "invalid arguments in function 'lua_cocos2dx_ui_Layout_setBackGroundColor'"},
        {"button:setTitleColor('x')", "invalid arguments in function 'lua_cocos2dx_ui_Button_setTitleColor'"},
        {"text:setTextColor({})", "invalid arguments in function 'lua_cocos2dx_ui_Text_setTextColor'"},
        {"field:setTextColor('x')", "invalid arguments in function 'lua_cocos2dx_ui_TextField_setTextColor'"},
        {"edit:setFontColor({w = 1})",
         "invalid arguments in function 'lua_cocos2dx_ui_EditBox_setFontColor'"},
        {"s:unscheduleScriptEntry('abc')",
         "invalid arguments in function 'lua_cocos2dx_Scheduler_unscheduleScriptEntry'"},
        {"s:unscheduleScriptEntry({})",
         "invalid arguments in function 'lua_cocos2dx_Scheduler_unscheduleScriptEntry'"},
        {"s:unscheduleScriptEntry(nil)",
         "invalid arguments in function 'lua_cocos2dx_Scheduler_unscheduleScriptEntry'"},
        // An id that names no entry is still an id.
        {"s:unscheduleScriptEntry(123456); return 'done'", "=done"},
    };
    // Rows run in order. {r = 7} is the last call that sets n's colour, so the final read-back
    // after the loop expects 7,0,0. Worked colours: 0x102030 reads back as 16,32,48, and 5 as
    // 0,0,5 because it fills only the low byte. Even the numeric string '5' is refused.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.code);
        // For a value row, the snippet is wrapped in a function so its return reaches eval, and
        // outcome + 1 skips the '='.
        if (row.outcome[0] == '=')
            EXPECT_EQ(eval("(function() " + std::string(row.code) + " end)()"), row.outcome + 1);
        else
            EXPECT_EQ(errorOf(row.code), row.outcome);
    }
    // The colour a refused call would have set never arrives.
    EXPECT_EQ(eval("rgb(n:getColor())"), "7,0,0");
    // Clears every global this test created.
    run("n, s, layout, button, text, field, edit, rgb = nil");
}

TEST_F(CoreBindTest, NonFunctionHandlerIsStoredAsNothingToCall) {
    // The handler is the number 5. Adding the node to the scene makes it enter, which must not try
    // to call that number.
    run("n = cc.Node:create(); n:registerScriptHandler(5); scene:addChild(n)");
    // true shows that entering finished without raising.
    EXPECT_EQ(eval("n:isRunning()"), "true");
    // Removal makes the node exit, which goes through the same stored handler.
    run("n:removeFromParent(); n = nil");
}

namespace {

// The C function a class table holds under the name; null when it holds none.
lua_CFunction methodOf(lua_State* L, const char* luaClass, const char* method) {
    // Class tables live in the registry under their Lua name.
    lua_getfield(L, LUA_REGISTRYINDEX, luaClass);
    lua_CFunction found = nullptr;
    // Anything other than a table, such as the number stored in the last test, counts as holding
    // no methods.
    if (lua_istable(L, -1)) {
        lua_getfield(L, -1, method);
        // Yields null for a Lua function or any value that is not a C function.
        found = lua_tocfunction(L, -1);
        lua_pop(L, 1);
    }
    // Pops the class table, or whatever the registry held, so the caller's stack is unchanged.
    lua_pop(L, 1);
    return found;
}

}  // namespace

TEST_F(CoreBindTest, HandWrittenMethodsReplaceGeneratedOnes) {
    // The generated classes alone, as the Lua start makes them before the hand-written methods come.
    lua_State* generated = luaL_newstate();
    // The libraries and tolua must be open before the generated classes are registered into this
    // second state.
    luaL_openlibs(generated);
    tolua_open(generated);
    registerCoreGeneratedClasses(generated);

    const struct {
        const char* luaClass;
        const luaL_Reg* methods;
    } lists[] = {
        {"cc.Node", manual::kNodeManualMethods},         {"cc.Scheduler", manual::kSchedulerManualMethods},
        {"cc.Sequence", manual::kSequenceManualMethods}, {"cc.CallFunc", manual::kCallFuncManualMethods},
        {"cc.Spawn", manual::kSpawnManualMethods},       {"cc.Layer", manual::kLayerManualMethods},
        {"cc.Menu", manual::kMenuManualMethods},         {"cc.Sprite", manual::kSpriteManualMethods},
    };
    std::string replaced;
    for (const auto& list : lists) {
        // A luaL_Reg list ends at the entry whose name is null.
        for (const luaL_Reg* entry = list.methods; entry->name; ++entry) {
            const std::string name = std::string(list.luaClass) + ":" + entry->name;
            // L is the fixture's state, where the hand-written methods are already installed.
            EXPECT_EQ(methodOf(L, list.luaClass, entry->name), entry->func)
                << name << " is not the hand-written one";
            const lua_CFunction before = methodOf(generated, list.luaClass, entry->name);
            // A method the generated classes lack is an addition. Only one they already had counts
            // as replaced, and it must be a different function.
            if (before) {
                EXPECT_NE(before, entry->func) << name;
                // The trailing space makes the searches below match whole names, so a longer name
                // that starts with the same text cannot satisfy them.
                replaced += name + " ";
            }
        }
    }
    // The generated state is closed once every comparison is done.
    lua_close(generated);
    EXPECT_NE(replaced.find("cc.Scheduler:scheduleScriptFunc "), std::string::npos) << replaced;
    EXPECT_NE(replaced.find("cc.Scheduler:unscheduleScriptEntry "), std::string::npos) << replaced;

    // What only the hand-written form does: the generated one refuses a paused flag that is no boolean, the
    // hand-written one takes it as false.
    EXPECT_EQ(errorOf("s = cc.Director:getInstance():getScheduler(); id = s:scheduleScriptFunc(function() "
                      "end, 0, nil)"),
              "<no error>");
    // A number shows the entry was scheduled.
    EXPECT_EQ(eval("type(id)"), "number");
    // Unschedules the entry so its callback cannot fire in later tests.
    run("s:unscheduleScriptEntry(id); s, id = nil");
}

// Uses a bare state without the fixture, so only the installer acts on the registry.
TEST(CoreManualInstallers, MissingClassTablesAreSkipped) {
    lua_State* L = luaL_newstate();
    tolua_open(L);
    // Only one class table; another name holds no table.
    lua_pushstring(L, "cc.Spawn");
    // cc.Spawn gets an empty table to install into.
    lua_newtable(L);
    lua_rawset(L, LUA_REGISTRYINDEX);
    lua_pushstring(L, "cc.Sequence");
    // cc.Sequence holds a number, and other class names hold nothing. The installer must skip both
    // cases without raising.
    lua_pushnumber(L, 5);
    lua_rawset(L, LUA_REGISTRYINDEX);
    // Records the stack height to prove the installer leaves it balanced.
    int top = lua_gettop(L);
    EXPECT_EQ(manual::registerCoreManualMethods(L), 0);
    EXPECT_EQ(lua_gettop(L), top);
    lua_getfield(L, LUA_REGISTRYINDEX, "cc.Spawn");
    // create now sits on the one table that existed.
    lua_getfield(L, -1, "create");
    EXPECT_TRUE(lua_iscfunction(L, -1));
    lua_close(L);
    // A null state is also answered with 0.
    EXPECT_EQ(manual::registerCoreManualMethods(nullptr), 0);
}

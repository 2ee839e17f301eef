// The Lua script component: script loading and the name fallback, callbacks with the component as self,
// separate script objects, the registry keys, stack balance and failure absorption.
#include "CoreBindFixture.h"
#include "ScriptFolder.h"

#include "ComponentLua.h"

#include "2d/Node.h"

#include <string>
#include <vector>

using cocos2d::ComponentLua;

namespace {

// Records each callback with its self and arguments in the global `calls`.
const char kRecordingScript[] = R"(
local t = {}
function t.onEnter(self) calls[#calls + 1] = {"enter", self} end
function t.onExit(self) calls[#calls + 1] = {"exit", self} end
function t.update(self, dt) calls[#calls + 1] = {"update", self, dt} end
return t
)";

// Each test starts with an empty `calls` table for the scripts to append to, and ends by clearing
// the globals that hold its components.
class ComponentLuaTest : public CoreBindTest {
protected:
    void SetUp() override {
        CoreBindTest::SetUp();
        // The scripts append with calls[#calls + 1], so the table must exist before any callback
        // runs or the callback itself would fail.
        run("calls = {}");
    }
    void TearDown() override {
        // This runs ahead of the base teardown, so no component or recorded call is left in the
        // globals for the next test.
        run("calls, c1, c2 = nil, nil, nil");
        CoreBindTest::TearDown();
    }

    // Creates the component from Lua into the global `var` and returns it.
    ComponentLua* create(const std::string& var, const std::string& file) {
        // The component is made through the Lua binding, so the global holds the userdata and the
        // pointer is read back from it.
        run(var + " = cc.ComponentLua:create('" + file + "')");
        lua_getglobal(L, var.c_str());
        ComponentLua* component = nullptr;
        EXPECT_TRUE(luaToObject(L, -1, "cc.ComponentLua", &component));
        // Popping the value read back leaves create() with no net effect on the stack, which the
        // test for failing scripts measures around this call.
        lua_pop(L, 1);
        EXPECT_NE(component, nullptr);
        return component;
    }

    // Runs a callback with values of a caller already on the stack: they must survive and the height hold.
    template <class F>
    void expectBalanced(F&& callback) {
        lua_pushstring(L, "caller's value");
        // The height is taken with the caller's value already pushed: a callback that pops too
        // much or leaves results behind changes it, and one that pops exactly its own share leaves
        // the value at the top.
        const int top = lua_gettop(L);
        callback();
        EXPECT_EQ(lua_gettop(L), top);
        EXPECT_STREQ(lua_tostring(L, -1), "caller's value");
        lua_pop(L, 1);
    }

    // Tests write their scripts here and pass bare names such as "comp.lua" to create(), which
    // then load.
    ScriptFolder files{"componentlua"};
};

// Each callback runs through expectBalanced, and `calls` then holds one entry per callback in call
// order, each with c1 as self; 0.25 is exact in a float, so the `==` test on dt holds.
TEST_F(ComponentLuaTest, CallbacksGetTheComponentAsSelfAndKeepTheStack) {
    files.write("comp.lua", kRecordingScript);
    ComponentLua* component = create("c1", "comp.lua");
    ASSERT_TRUE(component->isLoaded());
    expectBalanced([&] { component->onEnter(); });
    expectBalanced([&] { component->update(0.25f); });
    expectBalanced([&] { component->onExit(); });
    EXPECT_EQ(eval("#calls"), "3");
    EXPECT_EQ(eval("calls[1][1] == 'enter' and calls[1][2] == c1"), "true");
    EXPECT_EQ(eval("calls[2][1] == 'update' and calls[2][2] == c1 and calls[2][3] == 0.25"), "true");
    EXPECT_EQ(eval("calls[3][1] == 'exit' and calls[3][2] == c1"), "true");
}

TEST_F(ComponentLuaTest, TheOwningNodeDrivesTheCallbacks) {
    files.write("upd.lua",
                "return { update = function(self, dt) calls[#calls + 1] = {'update', self, dt} end }");
    ComponentLua* component = create("c1", "upd.lua");
    cocos2d::Node* node = cocos2d::Node::create();
    node->addComponent(component);
    scene->addChild(node);  // no "onEnter" in the script: nothing is called
    EXPECT_EQ(eval("#calls"), "0");
    // Ticking the scheduler by hand with 0.5 gives exactly one update, which shows the component
    // was scheduled once its node entered the scene.
    cocos2d::Director::getInstance()->getScheduler()->update(0.5f);
    EXPECT_EQ(eval("#calls"), "1");
    EXPECT_EQ(eval("calls[1][2] == c1 and calls[1][3] == 0.5"), "true");
    // The node is taken out of the scene so nothing is left attached to it.
    node->removeFromParent();
}

TEST_F(ComponentLuaTest, TwoComponentsOfOneScriptKeepSeparateObjects) {
    files.write("comp.lua", kRecordingScript);
    ComponentLua* first = create("c1", "comp.lua");
    ComponentLua* second = create("c2", "comp.lua");
    // Table keys are decimal counters that grow by one per loaded component, for example "7" then
    // "8"; std::stoul reads them back as numbers.
    EXPECT_EQ(std::stoul(second->getTableKey()), std::stoul(first->getTableKey()) + 1);
    run("c1:getScriptObject().mark = 1; c2:getScriptObject().mark = 2");
    EXPECT_EQ(eval("c1:getScriptObject() ~= c2:getScriptObject()"), "true");
    EXPECT_EQ(eval("c1:getScriptObject().mark .. c2:getScriptObject().mark"), "12");
    // Entering in the order c2 then c1 shows the recorded order follows the calls, not the order
    // of creation.
    second->onEnter();
    first->onEnter();
    EXPECT_EQ(eval("calls[1][2] == c2 and calls[2][2] == c1"), "true");
}

// A missing name ending in .lua or .luac switches to the other extension only when the other file
// exists or neither does ("nothing.lua" becomes "nothing.luac"); existing names and names with any
// other ending ("plain", "scripts/comp", "a.lu") are kept.
TEST_F(ComponentLuaTest, MissingNamesFallBackOnlyBetweenLuaAndLuac) {
    files.write("only_compiled.luac", "");
    files.write("only_source.lua", "");
    files.write("plain", "");
    struct Case {
        const char* asked;
        const char* tried;
    };
    const std::vector<Case> cases = {
        {"only_compiled.lua", "only_compiled.luac"},
        {"only_source.luac", "only_source.lua"},
        {"only_source.lua", "only_source.lua"},
        {"plain", "plain"},
        {"scripts/comp", "scripts/comp"},
        {"nothing.lua", "nothing.luac"},
        {"a.lu", "a.lu"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ComponentLua::adjustScriptFileName(c.asked), c.tried) << c.asked;
}

TEST_F(ComponentLuaTest, CreateLoadsTheOtherVariantOfAMissingName) {
    files.write("alt.luac", "return { onEnter = function(self) calls[#calls + 1] = 'luac' end }");
    // Only alt.luac exists, so loading goes through the adjusted name and getScriptFileName
    // reports the file actually used.
    ComponentLua* component = create("c1", "alt.lua");
    EXPECT_TRUE(component->isLoaded());
    EXPECT_EQ(component->getScriptFileName(), "alt.luac");
    component->onEnter();
    EXPECT_EQ(eval("calls[1]"), "luac");
}

TEST_F(ComponentLuaTest, ScriptsThatFailOrReturnNoTableLeaveItUnloaded) {
    files.write("number.lua", "return 42");
    files.write("broken.lua", "return {");
    files.write("raises.lua", "error('boom')");
    files.write("empty.lua", "");
    // A non-table result, a syntax error, a runtime error, an empty chunk and an absent file must
    // each leave the height, no key, a silent balanced update and a nil script object.
    for (const char* file : {"number.lua", "broken.lua", "raises.lua", "empty.lua", "absent.lua"}) {
        const int top = lua_gettop(L);
        ComponentLua* component = create("c1", file);
        EXPECT_EQ(lua_gettop(L), top) << file;
        EXPECT_FALSE(component->isLoaded()) << file;
        EXPECT_TRUE(component->getTableKey().empty()) << file;
        expectBalanced([&] { component->update(1.0f); });
        EXPECT_EQ(eval("c1:getScriptObject()"), "nil") << file;
    }
}

TEST_F(ComponentLuaTest, ErrorsInsideCallbacksAreAbsorbed) {
    // Both a callback that raises and an entry that is not a function must return with the stack
    // as found.
    files.write("raising.lua", "return { onEnter = function() error('inside') end, update = 5 }");
    ComponentLua* component = create("c1", "raising.lua");
    ASSERT_TRUE(component->isLoaded());
    expectBalanced([&] { component->onEnter(); });
    expectBalanced([&] { component->update(0.1f); });
}

TEST_F(ComponentLuaTest, DestructionDropsTheRegistryEntry) {
    files.write("comp.lua", kRecordingScript);
    ComponentLua* component = create("c1", "comp.lua");
    // The retain keeps the component alive after its global is dropped and collected, so the entry
    // can only go with the final release.
    component->retain();
    const std::string key = component->getTableKey();
    // The registry's `component` table holds one entry per loaded component, under its table key.
    auto entry = [&] { return eval("debug.getregistry().component['" + key + "'] ~= nil"); };
    EXPECT_EQ(entry(), "true");
    run("c1 = nil; collectgarbage()");
    component->release();
    cocos2d::testhooks::drainPool();
    EXPECT_EQ(entry(), "false");
}

TEST_F(ComponentLuaTest, KeysKeepCountingAcrossARestart) {
    files.write("comp.lua", kRecordingScript);
    ComponentLua* before = create("c1", "comp.lua");
    // The retain lets the old component outlive the restart, so its callbacks can be tried against
    // the new state.
    before->retain();
    const unsigned long key = std::stoul(before->getTableKey());
    run("c1 = nil");
    restartLua();
    run("calls = {}");
    ComponentLua* after = create("c1", "comp.lua");
    EXPECT_GT(std::stoul(after->getTableKey()), key);
    // The old component's key is unknown to the new state: its callbacks find nothing.
    expectBalanced([&] { before->onEnter(); });
    EXPECT_EQ(eval("#calls"), "0");
    before->release();
}

TEST_F(ComponentLuaTest, ScriptEntriesLandInTheSharedClassMetatable) {
    files.write("one.lua", "return { hit = function() return 'one' end }");
    files.write("two.lua", "return { hit = function() return 'two' end }");
    create("c1", "one.lua");
    create("c2", "two.lua");
    // The entries of each script are set on the metatable shared by every cc.ComponentLua
    // userdata, so loading two.lua replaces `hit` for c1 as well.
    EXPECT_EQ(eval("c1:hit()"), "two");
}

}  // namespace

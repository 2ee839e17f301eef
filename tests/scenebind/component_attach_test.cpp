// A script component attached from Lua: the node it is attached to drives its enter and update calls.
#include "CoreBindFixture.h"
#include "ScriptFolder.h"

TEST_F(CoreBindTest, AComponentAttachedFromLuaGetsEnterAndUpdate) {
    ScriptFolder files("attach");
    files.write("mover.lua", R"(
        local t = {}
        function t.onEnter(self) calls[#calls + 1] = 'enter:' .. tolua.type(self) end
        function t.update(self, dt) calls[#calls + 1] = 'update:' .. dt end
        function t.onExit(self) calls[#calls + 1] = 'exit' end
        return t
    )");
    run(R"(
        calls = {}
        node = cc.Node:create()
        added = node:addComponent(cc.ComponentLua:create('mover.lua'))
        scene:addChild(node)
    )");
    // `added` is whatever `addComponent` returned for the ComponentLua, printed by Lua; "true"
    // means the node took the component.
    EXPECT_EQ(eval("added"), "true");
    // One frame of 0.5 s; the expected list below shows that onEnter runs before the first update,
    // which records dt as 0.5.
    cocos2d::testhooks::stepFrame(0.5f);
    // Passing the node itself where a component belongs fails the binding's argument check, so
    // nothing is added and no call is recorded.
    EXPECT_EQ(errorOf("node:addComponent(node)"),
              "invalid arguments in function 'lua_cocos2dx_Node_addComponent'");
    // Taking the node out of the scene is what makes its component record "exit".
    run("node:removeFromParent()");
    EXPECT_EQ(eval("table.concat(calls, ',')"), "enter:cc.ComponentLua,update:0.5,exit");
    // Clearing the globals lets the node and its component be collected before the fixture is torn
    // down.
    run("calls, node, added = nil");
}

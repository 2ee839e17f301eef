// Every function of the engine's Lua classes, called with a receiver of the wrong kind, returns or raises a
// Lua error, in a state built as the program's Lua start builds it, with every library it registers.
#include "CppLua/lua_cs_socket.h"
#include "MainScene.h"
#include "WinInput.h"

#include "HeadlessMainScene.h"

#include "LuaSnippets.h"

#include "TestHooks.h"

#include <gtest/gtest.h>
#include <lua.hpp>
#include <tolua++.h>

#include <cstdio>
#include <cstdlib>
#include <string>

using program_test::currentState;

namespace {

// Walks the class tables under cc, ccui, ccs, sp and ccexp (and the tables nested in them: enumerations,
// modules such as cc.utils, the property accessors in ".get" and ".set"), then every other class tolua++
// knows (the compatibility classes in the globals, the program's own). Each function a table holds itself
// (inherited ones are walked on their base's table) is called through pcall with each wrong receiver: nil, a
// number, a string, a plain table, a live object of a class that is neither the table's class nor one of its
// bases or derived classes, and the box of a node that was destroyed. A binding may count or convert its
// arguments before it looks at the receiver, so each call is also made with one to four further arguments of
// each kind and with the mixed lists that handler registrations and schedules take; metamethods get the
// operands Lua gives them instead.
//
// Left out: "__gc" and ".collector". Lua's collector calls them on a box it frees; called by hand on a live
// box that Lua owns they free its object, which is what they are for. No function of these modules ends or
// restarts the program given a wrong receiver, so nothing else is left out.
//
// Takes a trace function (or nil), which is told each call first, and the destroyed node's box. Returns the
// number of functions, the number of calls and a set of the tables walked.
const char* const kWalk = R"lua(
local trace, destroyedNode = ...
local reg = debug.getregistry()
local super = reg.tolua_super or {}
local function className(t)
  local name = reg[t]
  if type(name) == "string" and reg[name] == t then return name end
end
local function isa(derived, base)
  local mt = reg[derived]
  return derived == base or (mt ~= nil and super[mt] ~= nil and super[mt][base] == true)
end

-- Live objects of classes far apart: a node, an event and a value Lua owns that is no engine object. The
-- two engine objects are retained, so a frame or a pool drain a call may cause cannot free them.
local candidates = {cc.Node:create(), cc.EventCustom:new("walk"), cc.AutoPolygon:generatePolygon("none.png")}
candidates[1]:retain()
candidates[2]:retain()
local function unrelatedTo(class)
  for _, object in ipairs(candidates) do
    local objectClass = tolua.type(object)
    if not class or not (isa(objectClass, class) or isa(class, objectClass)) then return object end
  end
  error("no object unrelated to " .. class)
end

local handler = function() end
local fillers = {1, "walk", {}, handler, true, candidates[1]}
-- The mixed lists handler registrations and schedules take.
local mixed = {{handler, 1}, {handler, 1, true}, {1, handler}, {"walk", handler}, {candidates[1], 1}}
local function argumentLists(key, receiver)
  if key == "__index" then return {{"walk"}} end
  if key == "__newindex" then return {{"walk", 1}} end
  if key == "__call" then return {{}} end
  if key:sub(1, 2) == "__" then return {{receiver}} end  -- the operators take two operands
  local lists = {{}}
  for _, filler in ipairs(fillers) do
    for n = 1, 4 do
      local list = {}
      for i = 1, n do list[i] = filler end
      lists[#lists + 1] = list
    end
  end
  for _, list in ipairs(mixed) do lists[#lists + 1] = list end
  return lists
end

local functions, calls, walked = 0, 0, {}
local function walk(t, path)
  if walked[path] or walked[t] then return end
  walked[t], walked[path] = true, true
  local keys = {}
  for k in pairs(t) do
    if type(k) == "string" then keys[#keys + 1] = k end
  end
  table.sort(keys)
  local receivers = {nil, 42, "text", {}, unrelatedTo(className(t)), destroyedNode}
  for _, k in ipairs(keys) do
    local v = rawget(t, k)
    if type(v) == "function" and k ~= "__gc" and k ~= ".collector" then
      functions = functions + 1
      for i = 1, 6 do
        for _, arguments in ipairs(argumentLists(k, receivers[i])) do
          if trace then trace(path .. "." .. k .. " receiver " .. i .. ", " .. #arguments .. " more") end
          pcall(v, receivers[i], unpack(arguments))
          calls = calls + 1
        end
      end
    elseif type(v) == "table" and k:sub(1, 2) ~= "__" then
      walk(v, path .. "." .. k)
    end
  end
end

for _, module in ipairs({"cc", "ccui", "ccs", "sp", "ccexp"}) do
  if type(rawget(_G, module)) == "table" then walk(rawget(_G, module), module) end
end
-- The calls may add to the registry: its classes are listed before any is walked.
local classes = {}
for k, v in pairs(reg) do
  if type(k) == "string" and className(v) == k then classes[#classes + 1] = k end
end
table.sort(classes)
for _, name in ipairs(classes) do walk(reg[name], name) end

candidates[1]:release()
candidates[2]:release()
return functions, calls, walked
)lua";

int traceToStderr(lua_State* L) {
    std::fprintf(stderr, "walk: %s\n", luaL_checkstring(L, 1));
    return 0;
}

class WrongReceiverTest : public program_test::HeadlessMainSceneTest {
protected:
    void SetUp() override {
        // As the desktop shell hands it to the main scene.
        MainScene::setTextInputClassRegistrar(lua_register_ccui_WinInput);
        HeadlessMainSceneTest::SetUp();
        writeMainScript("");
        scene->restartLuaAfter(0.0f);
        L = currentState();
    }

    void TearDown() override {
        // cs.Socket:create makes sockets whatever its receiver; they live until a restart ends them.
        CloseLuaSocketsForRestart();
        MainScene::setTextInputClassRegistrar(nullptr);
        HeadlessMainSceneTest::TearDown();
    }

    lua_State* L = nullptr;
};

TEST_F(WrongReceiverTest, EveryFunctionOfEveryClassReturnsOrRaisesAnError) {
    ASSERT_NE(L, nullptr);
    const int top = lua_gettop(L);
    ASSERT_EQ(luaL_loadstring(L, kWalk), 0) << luaTopText(L);
    // A crash names no call; with HALVORA_WALK_TRACE set, each call is named on stderr before it is made.
    if (std::getenv("HALVORA_WALK_TRACE"))
        lua_pushcfunction(L, traceToStderr);
    else
        lua_pushnil(L);
    // The node goes with the pool; its box stays, holding no object.
    ASSERT_EQ(luaL_dostring(L, "return cc.Node:create()"), 0) << luaTopText(L);
    cocos2d::testhooks::drainPool();
    ASSERT_EQ(lua_type(L, -1), LUA_TUSERDATA);
    ASSERT_EQ(tolua_tousertype(L, -1, nullptr), nullptr);
    ASSERT_EQ(lua_pcall(L, 2, 3, 0), 0) << luaTopText(L);
    RecordProperty("functions", static_cast<int>(lua_tointeger(L, -3)));
    RecordProperty("calls", static_cast<int>(lua_tointeger(L, -2)));

    // The walk reached every module, the nested tables and the classes known only to the registry.
    for (const char* table :
         {"cc.Node", "cc.WebSocket", "cc.utils", "cc.AABB..set", "ccui.Widget", "ccui.WinInput",
          "ccs.Armature", "sp.SkeletonAnimation", "ccexp.AudioEngine", "CCArray", "cs.Socket"}) {
        lua_getfield(L, -1, table);
        EXPECT_TRUE(lua_toboolean(L, -1)) << table << " was not walked";
        lua_pop(L, 1);
    }
    lua_settop(L, top);
    // And the state still works.
    EXPECT_EQ(luaEval(L, "cc.Node:create():getChildrenCount()"), "0");
}

}  // namespace

// cc.CSLoader and ccs.CustomGUIReader from scripts: the handler that sees every object a layout makes, custom
// widget types answered by Lua functions, their properties as JSON text, and the wrong-argument texts.
#include "StudioFixture.h"

#include "LuaScriptHandlerMgr.h"
#include "studio/GUIReader.h"
#include "studio/ObjectFactory.h"

using namespace cocos2d;

namespace {

// Two Widgets with customClass "LuaPanel" and a Sprite. Until a Lua reader exists for LuaPanel,
// only "root" and "icon" are made.
const char* kPanelLayout = R"({"class": "Layer", "name": "root", "children": [
  {"class": "Widget", "customClass": "LuaPanel", "name": "panel", "customProperty": {"title": "Hi", "rows": [1, 2]}},
  {"class": "Widget", "customClass": "LuaPanel", "name": "bare", "customProperty": {}},
  {"class": "Sprite", "name": "icon"}]})";

}  // namespace

TEST_F(StudioTest, CreateNodeCallsTheHandlerForEveryObjectAndKeepsItWithTheNode) {
    write("panel.json", kPanelLayout);
    // Counts the Lua functions held from C++. A handler given to createNode must add exactly one
    // while its node lives.
    const int before = referencedFunctions();
    run(R"(
        seen = {}
        root = cc.CSLoader:createNode(dir .. 'panel.json', function(object)
            seen[#seen + 1] = tolua.type(object) .. ':' .. object:getName()
        end)
    )");
    // LuaPanel is no class yet: its two nodes are left out.
    EXPECT_EQ(eval("table.concat(seen, ',')"), "cc.Layer:root,cc.Sprite:icon");
    EXPECT_EQ(eval("tolua.type(root)"), "cc.Layer");
    // Fetches the C++ object behind the Lua global. The pop puts the Lua stack back as it was.
    Node* root = nullptr;
    lua_getglobal(L, "root");
    luaToObject(L, -1, "cc.Node", &root);
    lua_pop(L, 1);
    ASSERT_NE(root, nullptr);
    // The handler is stored as an object handler of the root node under HANDLER_CUSTOM_FIRST.
    EXPECT_NE(ScriptHandlerMgr::getInstance()->getObjectHandler(root, ScriptHandlerMgr::HANDLER_CUSTOM_FIRST),
              0);
    EXPECT_EQ(referencedFunctions(), before + 1);

    // The handler goes with the node; a load that makes no node keeps no handler at all.
    run("root = nil; seen = nil");
    // Once Lua has dropped root, draining the pool frees the node, and the handler's reference
    // goes with it.
    testhooks::drainPool();
    EXPECT_EQ(referencedFunctions(), before);
    // A load that fails returns nil, whether or not a handler is given. The count check below
    // shows the handler given to the failed load was not kept.
    EXPECT_EQ(eval("cc.CSLoader:createNode(dir .. 'missing.json', function() end)"), "nil");
    EXPECT_EQ(eval("cc.CSLoader:createNode(dir .. 'missing.json')"), "nil");
    EXPECT_EQ(referencedFunctions(), before);
}

// A reader created from Lua also supplies the class LuaPanel, so the LuaPanel nodes of the layout
// are now made.
TEST_F(StudioTest, ACustomWidgetTypeIsMadeAndGivenItsPropertiesByLua) {
    write("panel.json", kPanelLayout);
    run(R"(
        calls = {}
        reader = ccs.CustomGUIReader:create('LuaPanel',
            function()
                calls[#calls + 1] = 'create'
                return ccui.Widget:create()
            end,
            function(className, widget, json)
                calls[#calls + 1] = className .. '|' .. tolua.type(widget) .. '|' .. widget:getName() .. '|' .. json
            end)
        root = cc.CSLoader:createNode(dir .. 'panel.json')
    )");
    EXPECT_EQ(eval("tolua.type(reader)"), "ccs.CustomGUIReader");
    // For each LuaPanel node, the creator runs first and then the properties function, with the
    // properties as compact JSON. The panel's node comes before bare's, as in the file, and bare's
    // empty object arrives as "{}".
    EXPECT_EQ(
        eval("table.concat(calls, ',')"),
        R"(create,LuaPanel|ccui.Widget|panel|{"title":"Hi","rows":[1,2]},create,LuaPanel|ccui.Widget|bare|{})");
    EXPECT_EQ(eval("tolua.type(root:getChildByName('panel'))"), "ccui.Widget");
    // All three children now: panel, bare and icon.
    EXPECT_EQ(eval("root:getChildrenCount()"), "3");

    // A second reader of the name takes over; the first stays alive with its functions.
    const int before = referencedFunctions();
    // The second reader has no properties function. That is passed as nil, and nothing is called
    // in its place.
    run(R"(
        second = ccs.CustomGUIReader:create('LuaPanel', function() return ccui.Widget:create() end, nil)
        calls = {}
        root = cc.CSLoader:createNode(dir .. 'panel.json')
    )");
    // One new reference, for the second creator only. The nil adds none, and the first reader's
    // two were already in `before`.
    EXPECT_EQ(referencedFunctions(), before + 1);
    // The second creator records nothing, and no properties function is called.
    EXPECT_EQ(eval("#calls"), "0");
    EXPECT_EQ(eval("root:getChildrenCount()"), "3");
    // Reads the C++ reader behind the Lua global "second".
    Ref* second = nullptr;
    lua_getglobal(L, "second");
    luaToObject(L, -1, "ccs.CustomGUIReader", &second);
    lua_pop(L, 1);
    EXPECT_NE(second, nullptr);
    // The GUIReader's object for the name is now the second reader.
    EXPECT_EQ(cocostudio::GUIReader::getInstance()->getCustomObject("LuaPanel"), second);
    run("reader = nil; second = nil; root = nil; calls = nil");
}

TEST_F(StudioTest, ACustomCreatorThatGivesNoWidgetLeavesItsNodeOut) {
    write("panel.json", kPanelLayout);
    // None of these is a Widget: no value, a number, a plain Node, a Lua error, and the scene
    // object. Each reader created in the loop takes over the name from the one before.
    const char* answers[] = {"nil", "42", "cc.Node:create()", "error('no panel today')", "scene"};
    for (const char* answer : answers) {
        run(std::string("ccs.CustomGUIReader:create('LuaPanel', function() return ") + answer + " end, nil)");
        run("root = cc.CSLoader:createNode(dir .. 'panel.json')");
        // Only "icon" remains, whatever the creator gave.
        EXPECT_EQ(eval("root:getChildrenCount()"), "1") << answer;
        EXPECT_EQ(eval("tolua.type(root:getChildByName('icon'))"), "cc.Sprite") << answer;
    }
    run("root = nil");

    // After a Lua restart the reader's functions are gone: its nodes are left out, and nothing breaks.
    run("ccs.CustomGUIReader:create('LuaPanel', function() return ccui.Widget:create() end, nil)");
    // The reader stays registered, but its Lua functions are gone with the old state.
    restartWithDir();
    run("root = cc.CSLoader:createNode(dir .. 'panel.json')");
    EXPECT_EQ(eval("root:getChildrenCount()"), "1");
    run("root = nil");
}

// Each case must leave no Lua function referenced, and its error text must match exactly.
TEST_F(StudioTest, LoaderAndReaderFunctionsReportWrongArguments) {
    // The texts are as the bindings produce them. A table where a name is due still gets the
    // wrong-number text, with the count it was given.
    const struct {
        const char* call;
        const char* error;
    } cases[] = {
        {"cc.CSLoader:createNode()",
         "cc.CSLoader:createNode has wrong number of arguments: 0, was expecting 1"},
        {"cc.CSLoader:createNode('a', nil, 3)",
         "cc.CSLoader:createNode has wrong number of arguments: 3, was expecting 1"},
        {"cc.CSLoader:createNode({})",
         "cc.CSLoader:createNode has wrong number of arguments: 1, was expecting 1"},
        {"cc.CSLoader:createTimeline()",
         "cc.CSLoader:createTimeline has wrong number of arguments: 0, was expecting 1\n "},
        {"ccs.CustomGUIReader:create('x', print)",
         "ccs.CustomGUIReader:create has wrong number of arguments: 2, was expecting 3"},
        {"ccs.CustomGUIReader:create({}, print, print)",
         "ccs.CustomGUIReader:create has wrong number of arguments: 3, was expecting 3"},
    };
    const int before = referencedFunctions();
    for (const auto& c : cases)
        EXPECT_EQ(errorOf(c.call), c.error) << c.call;
    // Failed calls keep no function reference.
    EXPECT_EQ(referencedFunctions(), before);
    // A name that is no text gives no timeline and no error.
    EXPECT_EQ(eval("select('#', cc.CSLoader:createTimeline({}))"), "0");
    // The failed CustomGUIReader:create('x', ...) registered no class.
    EXPECT_EQ(cocostudio::ObjectFactory::getInstance()->isRegistered("x"), false);
}

// Menus, menu items and layer multiplexes built from scripts, tap handlers, layouts, and the count messages
// of the layer and menu methods.
#include "LayersFixture.h"

#include "2d/LayerMultiplex.h"
#include "2d/Menu.h"
#include "2d/MenuItemLabel.h"
#include "2d/MenuItemSprite.h"
#include "2d/MenuItemToggle.h"

using namespace cocos2d;

class MenuBindingsTest : public LayersTest {
protected:
    void TearDown() override {
        run("a, b, c, m, item, t, mux, n1, n2, taps = nil");
        LayersTest::TearDown();
    }
};

TEST_F(MenuBindingsTest, MenuTakesItsItemsAndPassesOverEverythingElse) {
    run(R"(
        a = cc.MenuItem:create()
        b = cc.MenuItemFont:create('Play')
        m = cc.Menu:create()
    )");
    EXPECT_EQ(eval("tolua.type(m)"), "cc.Menu");
    EXPECT_EQ(eval("m:getChildrenCount()"), "0");

    run("m = cc.Menu:create(a, nil, 5, {a}, 'b', cc.Node:create(), cc.Layer:create(), b)");
    Menu* menu = global<Menu>("m", "cc.Menu");
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->getChildrenCount(), 2);
    EXPECT_EQ(menu->getChildren().at(0), global<MenuItem>("a", "cc.MenuItem"));
    EXPECT_EQ(menu->getChildren().at(1), global<MenuItem>("b", "cc.MenuItem"));

    run("m = cc.Menu:create(cc.Node:create())");
    ASSERT_NE(global<Menu>("m", "cc.Menu"), nullptr) << "a menu even when no argument was an item";
    EXPECT_EQ(global<Menu>("m", "cc.Menu")->getChildrenCount(), 0);
}

TEST_F(MenuBindingsTest, TapHandlerFiresOnActivateWithTagAndItem) {
    run(R"(
        taps = {}
        item = cc.MenuItemFont:create('Go')
        item:setTag(42)
        item:registerScriptTapHandler(function(tag, sender) taps[#taps + 1] = 'first' end)
        item:registerScriptTapHandler(function(tag, sender) taps[#taps + 1] = tag .. ':' .. tostring(sender == item) end)
        item:activate()
        item:unregisterScriptTapHandler()
        item:activate()
    )");
    EXPECT_EQ(eval("table.concat(taps, ' ')"), "42:true");
}

TEST_F(MenuBindingsTest, ReplacedTapHandlerIsReleased) {
    int before = referencedFunctions();
    run(R"(
        item = cc.MenuItem:create()
        item:registerScriptTapHandler(function() end)
        item:registerScriptTapHandler(function() end)
    )");
    EXPECT_EQ(referencedFunctions(), before + 1);
    run("item:unregisterScriptTapHandler()");
    EXPECT_EQ(referencedFunctions(), before);
}

TEST_F(MenuBindingsTest, ToggleShowsTheFirstOfItsItems) {
    run(R"(
        a = cc.MenuItemFont:create('on')
        b = cc.MenuItemFont:create('off')
        c = cc.MenuItemImage:create()
        t = cc.MenuItemToggle:create(a, 'x', b, cc.Node:create(), c)
    )");
    EXPECT_EQ(eval("tolua.type(t)"), "cc.MenuItemToggle");
    EXPECT_EQ(eval("t:getSelectedIndex()"), "0");
    EXPECT_EQ(eval("#t:getSubItems()"), "3");
    EXPECT_EQ(eval("t:getSelectedItem() == a"), "true");
    EXPECT_EQ(eval("a:getParent() == t"), "true");
    run("t:activate()");
    EXPECT_EQ(eval("t:getSelectedItem() == b"), "true");
}

TEST_F(MenuBindingsTest, ItemConstructorsTakeNodesAndTextsOfTheRightKind) {
    run(R"(
        n1 = cc.Node:create()
        n2 = cc.Node:create()
        label = cc.MenuItemLabel:create(n1)
        badLabel = cc.MenuItemLabel:create(5)
        sprite = cc.MenuItemSprite:create(cc.Node:create(), n2)
        sprite3 = cc.MenuItemSprite:create(cc.Node:create(), cc.Node:create(), nil)
        badSprite = cc.MenuItemSprite:create(cc.Node:create(), 'n')
        badDisabled = cc.MenuItemSprite:create(cc.Node:create(), cc.Node:create(), {})
        image0 = cc.MenuItemImage:create()
        image2 = cc.MenuItemImage:create('a.png', 'b.png')
        image3 = cc.MenuItemImage:create('a.png', 'b.png', 3)
        font = cc.MenuItemFont:create(12)
    )");
    EXPECT_EQ(eval("tolua.type(label) .. ' ' .. tostring(label:getChildrenCount())"), "cc.MenuItemLabel 1");
    EXPECT_EQ(eval("badLabel"), "nil");
    EXPECT_EQ(eval("tolua.type(sprite) .. ' ' .. tostring(n2:getParent() == sprite)"),
              "cc.MenuItemSprite true");
    EXPECT_EQ(eval("tolua.type(sprite3)"), "cc.MenuItemSprite");
    EXPECT_EQ(eval("badSprite"), "nil");
    EXPECT_EQ(eval("badDisabled"), "nil");
    EXPECT_EQ(eval("tolua.type(image0)"), "cc.MenuItemImage");

    auto* image2 = global<MenuItemImage>("image2", "cc.MenuItemImage");
    auto* image3 = global<MenuItemImage>("image3", "cc.MenuItemImage");
    auto* font = global<MenuItemFont>("font", "cc.MenuItemFont");
    ASSERT_TRUE(image2 && image3 && font);
    EXPECT_EQ(image2->getSelectedImageFile(), "b.png");
    EXPECT_EQ(image3->getDisabledImageFile(), "3");
    EXPECT_EQ(font->getString(), "12");
    run("label, badLabel, sprite, sprite3, badSprite, badDisabled, image0, image2, image3, font = nil");
}

TEST_F(MenuBindingsTest, LayoutsKeepTheCountsUnlessTheyCannotBeConverted) {
    run("m = cc.Menu:create(); m:alignItemsInRows(2, 1); m:alignItemsInColumns(3)");
    Menu* menu = global<Menu>("m", "cc.Menu");
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->getRowsLayout().size(), 2u);
    EXPECT_EQ(menu->getRowsLayout()[0].asInt(), 2);
    EXPECT_EQ(menu->getColumnsLayout().size(), 1u);

    run("local cyclic = {}; cyclic[1] = cyclic; m:alignItemsInRows(4, cyclic)");
    EXPECT_EQ(menu->getRowsLayout().size(), 2u) << "a failed conversion leaves the layout";
}

TEST_F(MenuBindingsTest, MultiplexShowsTheFirstLayerAndRefusesObjectsOfNoEngineClass) {
    run(R"(
        a = cc.Layer:create()
        b = cc.Layer:create()
        mux = cc.LayerMultiplex:create(a, 'x', cc.Node:create(), b)
    )");
    auto* mux = global<LayerMultiplex>("mux", "cc.LayerMultiplex");
    ASSERT_NE(mux, nullptr);
    EXPECT_EQ(mux->getLayers().size(), 2);
    EXPECT_EQ(eval("a:getParent() == mux"), "true");
    EXPECT_EQ(errorOf("cc.LayerMultiplex:create(a, cc.FileUtils:getInstance())"),
              "error in tolua_cocos2dx_LayerMultiplex_create \n");
}

TEST_F(MenuBindingsTest, WrongArgumentCountsRaiseTheExactTexts) {
    run("layer = cc.Layer:create(); m = cc.Menu:create(); item = cc.MenuItem:create()");
    struct Case {
        const char* code;
        const char* message;
    };
    const Case cases[] = {
        {"layer:registerScriptTouchHandler()",
         "cc.Layer:registerScriptTouchHandler has wrong number of arguments: 0, was expecting 1\n"},
        {"layer:registerScriptTouchHandler(print, true, 1, true, 5)",
         "cc.Layer:registerScriptTouchHandler has wrong number of arguments: 5, was expecting 1\n"},
        {"layer:unregisterScriptTouchHandler(1)",
         "cc.Layer:unregisterScriptTouchHandler has wrong number of arguments: 1, was expecting 0\n"},
        {"layer:registerScriptKeypadHandler()",
         "cc.Layer:registerScriptKeypadHandler has wrong number of arguments: 0, was expecting 1\n"},
        {"layer:setTouchEnabled()",
         "cc.Layer:setTouchEnabled has wrong number of arguments: 0, was expecting 1\n"},
        {"layer:isTouchEnabled(true)",
         "cc.Layer:isTouchEnabled has wrong number of arguments: 1, was expecting 0\n"},
        {"layer:setAccelerometerInterval(1, 2)",
         "cc.Layer:setAccelerometerInterval has wrong number of arguments: 2, was expecting 1\n"},
        {"cc.Menu.create()", "create wrong number of arguments: -1, was expecting 0\n"},
        {"m:alignItemsInRows()",
         "'alignItemsInRows' has wrong number of arguments in tolua_cocos2dx_Menu_alignItemsInRows: 0, was "
         "expecting 1\n"},
        {"m:alignItemsInColumns()",
         "'alignItemsInColumns' has wrong number of arguments in tolua_cocos2dx_Menu_alignItemsInColumns: 0, "
         "was expecting 1\n"},
        {"item:registerScriptTapHandler()",
         "cc.MenuItem:registerScriptTapHandler has wrong number of arguments: 0, was expecting 1\n"},
        {"item:unregisterScriptTapHandler(print)",
         "cc.MenuItem:unregisterScriptTapHandler has wrong number of arguments: 1, was expecting 0\n"},
        {"cc.MenuItemImage:create('a.png')",
         "cc.MenuItemImage:create has wrong number of arguments: 1, was expecting 0\n"},
        {"cc.MenuItemLabel:create()",
         "cc.MenuItemLabel:create has wrong number of arguments: 0, was expecting 1\n"},
        {"cc.MenuItemFont:create()",
         "cc.MenuItemFont:create has wrong number of arguments: 0, was expecting 1\n"},
        {"cc.MenuItemSprite:create(item)",
         "cc.MenuItemSprite:create has wrong number of arguments: 1, was expecting 3\n"},
        {"cc.MenuItemToggle:create()",
         "cc.MenuItemToggle:create has wrong number of arguments: 0, was expecting 1\n"},
        {"cc.LayerMultiplex:create()",
         "cc.LayerMultiplex:create has wrong number of arguments: 0, was expecting 1\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(errorOf(c.code), c.message) << c.code;
    run("layer = nil");
}

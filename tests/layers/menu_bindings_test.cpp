// Menus, menu items and layer multiplexes built from scripts, tap handlers, touches on menus, layouts, item
// sizes, and the count messages of the layer and menu methods.
#include "LayersFixture.h"
#include "LogCapture.h"

#include "2d/Label.h"
#include "2d/LayerMultiplex.h"
#include "2d/Menu.h"
#include "2d/MenuItemLabel.h"
#include "2d/MenuItemSprite.h"
#include "2d/MenuItemToggle.h"
#include "base/EventListenerTouch.h"

#include <functional>

using namespace cocos2d;

// Clears the globals that several tests in this file share before the base teardown runs; tests
// that create other globals set those to nil themselves.
class MenuBindingsTest : public LayersTest {
protected:
    void TearDown() override {
        // Runs before the base TearDown so that the Lua state this line needs still exists.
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

    // Only a and b are menu items. The number, the table, the string and the plain Node and Layer
    // are passed over without error, and the nil does not end the list, because b comes after it
    // and still joins.
    run("m = cc.Menu:create(a, nil, 5, {a}, 'b', cc.Node:create(), cc.Layer:create(), b)");
    Menu* menu = global<Menu>("m", "cc.Menu");
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->getChildrenCount(), 2);
    // Children keep argument order, so a comes first and b second.
    EXPECT_EQ(menu->getChildren().at(0), global<MenuItem>("a", "cc.MenuItem"));
    EXPECT_EQ(menu->getChildren().at(1), global<MenuItem>("b", "cc.MenuItem"));

    // Every argument here is a non-item node, and create still returns an empty menu rather than
    // nil.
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
    // The string 'first' is absent because the second registration replaced the first handler.
    // There is only one entry because the activate after unregistering calls nothing. The handler
    // received the item's tag, 42, and the item itself as sender.
    EXPECT_EQ(eval("table.concat(taps, ' ')"), "42:true");
}

TEST_F(MenuBindingsTest, ReplacedTapHandlerIsReleased) {
    int before = referencedFunctions();
    run(R"(
        item = cc.MenuItem:create()
        item:registerScriptTapHandler(function() end)
        item:registerScriptTapHandler(function() end)
    )");
    // Two registrations leave only one new reference, because replacing a handler drops the
    // reference to the earlier function.
    EXPECT_EQ(referencedFunctions(), before + 1);
    run("item:unregisterScriptTapHandler()");
    // Unregistering releases the remaining reference, which brings the count back to where it
    // started.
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
    // The string 'x' and the plain Node are skipped, which leaves a, b and c as the three
    // sub-items.
    EXPECT_EQ(eval("#t:getSubItems()"), "3");
    EXPECT_EQ(eval("t:getSelectedItem() == a"), "true");
    // The shown sub-item is added as the toggle's child.
    EXPECT_EQ(eval("a:getParent() == t"), "true");
    // Activating advances the selection by one, from a at index 0 to b.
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
    // A label item built from a node holds that node as its one child.
    EXPECT_EQ(eval("tolua.type(label) .. ' ' .. tostring(label:getChildrenCount())"), "cc.MenuItemLabel 1");
    // A number where a node is required yields nil rather than raising an error.
    EXPECT_EQ(eval("badLabel"), "nil");
    EXPECT_EQ(eval("tolua.type(sprite) .. ' ' .. tostring(n2:getParent() == sprite)"),
              "cc.MenuItemSprite true");
    // A nil third argument is accepted as no disabled node.
    EXPECT_EQ(eval("tolua.type(sprite3)"), "cc.MenuItemSprite");
    // A string or a table where a node is required also yields nil.
    EXPECT_EQ(eval("badSprite"), "nil");
    EXPECT_EQ(eval("badDisabled"), "nil");
    EXPECT_EQ(eval("tolua.type(image0)"), "cc.MenuItemImage");

    auto* image2 = global<MenuItemImage>("image2", "cc.MenuItemImage");
    auto* image3 = global<MenuItemImage>("image3", "cc.MenuItemImage");
    auto* font = global<MenuItemFont>("font", "cc.MenuItemFont");
    ASSERT_TRUE(image2 && image3 && font);
    // The second file given to the image item is its selected image.
    EXPECT_EQ(image2->getSelectedImageFile(), "b.png");
    // The number 3 is accepted in the disabled-file slot and kept as the text "3".
    EXPECT_EQ(image3->getDisabledImageFile(), "3");
    // MenuItemFont likewise takes the number 12 as its text.
    EXPECT_EQ(font->getString(), "12");
    // These globals are not in the fixture's TearDown list, so the test clears them here.
    run("label, badLabel, sprite, sprite3, badSprite, badDisabled, image0, image2, image3, font = nil");
}

TEST_F(MenuBindingsTest, MultiplexShowsTheFirstLayerAndRefusesObjectsOfNoEngineClass) {
    run(R"(
        a = cc.Layer:create()
        b = cc.Layer:create()
        mux = cc.LayerMultiplex:create(a, 'x', cc.Node:create(), b)
    )");
    auto* mux = global<LayerMultiplex>("mux", "cc.LayerMultiplex");
    ASSERT_NE(mux, nullptr);
    // The string and the plain Node are skipped, which leaves exactly the two layers.
    EXPECT_EQ(mux->getLayers().size(), 2);
    // Each layer taken in becomes a child of the multiplex.
    EXPECT_EQ(eval("a:getParent() == mux"), "true");
    // Unlike the string and the Node above, this argument makes create raise an error instead of
    // being skipped.
    EXPECT_EQ(errorOf("cc.LayerMultiplex:create(a, cc.FileUtils:getInstance())"),
              "error in tolua_cocos2dx_LayerMultiplex_create \n");
}

TEST_F(MenuBindingsTest, WrongArgumentCountsRaiseTheExactTexts) {
    run("layer = cc.Layer:create(); m = cc.Menu:create(); item = cc.MenuItem:create()");
    struct Case {
        const char* code;
        const char* message;
    };
    // Each message is compared in full, including the trailing newline. cc.Menu.create() is called
    // with a dot and no arguments, so it reports a count of -1.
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
    // The code is streamed after a failure so that the failing case can be identified.
    for (const Case& c : cases)
        EXPECT_EQ(errorOf(c.code), c.message) << c.code;
    // This global is not in the fixture's TearDown list, so it is cleared here.
    run("layer = nil");
}

// A menu of two font items stacked in the middle of the running scene, each tap recorded by its Lua handler,
// and a listener below it that counts the presses the menu lets through.
class MenuTouchTest : public MenuBindingsTest {
protected:
    // The menu is added to the running scene, so its touch listener is registered and receives
    // dispatched touches.
    void SetUp() override {
        MenuBindingsTest::SetUp();
        run(R"(
            taps = {}
            local function tapped(tag, sender) taps[#taps + 1] = tag .. ':' .. tostring(sender == a or sender == b) end
            a = cc.MenuItemFont:create('Play')
            a:setTag(1)
            a:registerScriptTapHandler(tapped)
            b = cc.MenuItemFont:create('Options')
            b:setTag(2)
            b:registerScriptTapHandler(tapped)
            m = cc.Menu:create(a, b)
            m:alignItemsVertically()
            scene:addChild(m)
        )");
        menu = global<Menu>("m", "cc.Menu");
        itemA = global<MenuItem>("a", "cc.MenuItem");
        itemB = global<MenuItem>("b", "cc.MenuItem");
        ASSERT_TRUE(menu && itemA && itemB);
        // This listener counts every press that reaches it. It returns false, so it never claims a
        // touch and never keeps later phases from the menu.
        below = EventListenerTouchOneByOne::create();
        below->onTouchBegan = [this](Touch*, Event*) {
            ++pressesBelow;
            return false;
        };
        // Fixed priority 1 dispatches after the scene-graph listeners, the menu's among them. So
        // this listener only sees presses that the menu did not claim.
        dispatcher()->addEventListenerWithFixedPriority(below, 1);
        // This is the single touch that every helper below moves and sends.
        pointer = finger(0, 0, 0);
    }

    void TearDown() override {
        // The listener's lambda captures this, so it is removed before the fixture goes away.
        dispatcher()->removeEventListener(below);
        MenuBindingsTest::TearDown();
    }

    // Moves the finger to a point of the scene (y up).
    void moveTo(const Vec2& point) { pointer->setTouchInfo(0, point.x, viewHeight() - point.y); }
    // Takes the item's centre in its own space and converts it to world space, so the point
    // follows both the item's position and the menu's position.
    void moveOnto(const Node* item) {
        const Size size = item->getContentSize();
        moveTo(item->convertToWorldSpace(Vec2(size.width / 2, size.height / 2)));
    }
    // Every phase is sent with the same one touch, so the menu sees a single continuous finger.
    void send(EventTouch::EventCode phase) { touch(phase, {pointer}); }
    // A press and a release at the middle of the item.
    void click(const Node* item) {
        moveOnto(item);
        send(EventTouch::EventCode::BEGAN);
        send(EventTouch::EventCode::ENDED);
    }
    // Each recorded tap reads "tag:true" when the sender was a or b.
    std::string taps() { return eval("table.concat(taps, ' ')"); }

    // These pointers are set in SetUp from the Lua globals; the Lua side owns the objects.
    Menu* menu = nullptr;
    MenuItem* itemA = nullptr;
    MenuItem* itemB = nullptr;
    EventListenerTouchOneByOne* below = nullptr;
    Touch* pointer = nullptr;
    // This count is increased only by the below listener.
    int pressesBelow = 0;
    const Vec2 beside{5.0f, 5.0f};  // a corner of the window, far from the items
};

TEST_F(MenuTouchTest, ThePressedItemFollowsTheFingerAndAReleaseOnItTaps) {
    moveOnto(itemA);
    send(EventTouch::EventCode::BEGAN);
    EXPECT_TRUE(itemA->isSelected());
    EXPECT_EQ(pressesBelow, 0) << "a press on an item is the menu's alone";

    // Moving off the item unselects it, while the press still belongs to the menu.
    moveTo(beside);
    send(EventTouch::EventCode::MOVED);
    EXPECT_FALSE(itemA->isSelected());
    moveOnto(itemB);
    send(EventTouch::EventCode::MOVED);
    EXPECT_TRUE(itemB->isSelected());
    EXPECT_FALSE(itemA->isSelected());
    // The release lands on b, where the finger moved, so b taps with tag 2 even though the press
    // began on a.
    send(EventTouch::EventCode::ENDED);
    EXPECT_FALSE(itemB->isSelected());
    EXPECT_EQ(taps(), "2:true");

    // A second, plain click is added after the first tap, and the records are kept in call order.
    click(itemA);
    EXPECT_EQ(taps(), "2:true 1:true");
    EXPECT_EQ(eval("a:isSelected()"), "false");
}

TEST_F(MenuTouchTest, PressesBesideReleasesElsewhereAndCancelsTapNothing) {
    moveTo(beside);
    send(EventTouch::EventCode::BEGAN);
    send(EventTouch::EventCode::ENDED);
    EXPECT_EQ(pressesBelow, 1) << "a press beside the items goes to what lies below";

    // Released beside the items, with or without a move first.
    for (bool moved : {true, false}) {
        moveOnto(itemA);
        send(EventTouch::EventCode::BEGAN);
        moveTo(beside);
        // With or without a MOVED phase, a release away from the pressed item taps nothing and
        // leaves it unselected.
        if (moved) send(EventTouch::EventCode::MOVED);
        send(EventTouch::EventCode::ENDED);
        EXPECT_FALSE(itemA->isSelected());
    }
    // Released on the other item with no move between: the press was on the first one, so neither taps.
    moveOnto(itemA);
    send(EventTouch::EventCode::BEGAN);
    moveOnto(itemB);
    // No MOVED phase came between the press and this release, so the menu still treats a as
    // pressed while the release is on b.
    send(EventTouch::EventCode::ENDED);
    EXPECT_FALSE(itemA->isSelected());
    EXPECT_FALSE(itemB->isSelected());
    moveOnto(itemA);
    send(EventTouch::EventCode::BEGAN);
    // A cancelled touch unselects the item without a tap.
    send(EventTouch::EventCode::CANCELLED);
    EXPECT_FALSE(itemA->isSelected());
    // None of the releases above produced a tap, neither the one on b nor the cancelled one.
    EXPECT_EQ(taps(), "");
    click(itemA);
    EXPECT_EQ(taps(), "1:true") << "the menu takes the next touch again";
}

TEST_F(MenuTouchTest, DisabledOrHiddenMenusAndItemsLetClicksThrough) {
    struct Case {
        const char* what;
        std::function<void(bool)> set;  // true: as normal
    };
    const Case cases[] = {
        {"menu disabled", [this](bool on) { run(on ? "m:setEnabled(true)" : "m:setEnabled(false)"); }},
        {"item disabled", [this](bool on) { run(on ? "a:setEnabled(true)" : "a:setEnabled(false)"); }},
        {"item hidden", [this](bool on) { itemA->setVisible(on); }},
        {"menu hidden", [this](bool on) { menu->setVisible(on); }},
        {"scene hidden", [this](bool on) { scene->setVisible(on); }},
    };
    for (const Case& c : cases) {
        run("taps = {}");
        // Each case is switched off, clicked, then restored and clicked again. The second click
        // shows that the menu recovers before the next case runs.
        c.set(false);
        const int before = pressesBelow;
        click(itemA);
        EXPECT_EQ(taps(), "") << c.what;
        // The menu does not claim this press, so it falls through to the listener below.
        EXPECT_EQ(pressesBelow, before + 1) << c.what;
        c.set(true);
        click(itemA);
        EXPECT_EQ(taps(), "1:true") << c.what;
    }
    // Checks that the set(true) calls left the enabled flags as SetUp made them.
    EXPECT_EQ(eval("m:isEnabled() and a:isEnabled()"), "true");
}

TEST_F(MenuTouchTest, ATapHandlerMayRemoveTheMenuOrItsItem) {
    // This replaces b's recording handler, so clicking b now removes the whole menu and clears m.
    run("b:registerScriptTapHandler(function() m:removeFromParent(); m = nil end)");
    run("a:registerScriptTapHandler(function() a:removeFromParent() end)");
    // The menu may be released once it is removed, so the fixture must no longer use this pointer.
    menu = nullptr;
    // The item goes while it is pressed: the release taps nothing.
    moveOnto(itemA);
    send(EventTouch::EventCode::BEGAN);
    // a is removed from the menu while it is still pressed.
    run("a:removeFromParent()");
    // The release comes after a was removed, so a's handler never runs.
    send(EventTouch::EventCode::ENDED);
    // b's handler removes the menu while the menu is still dispatching its release.
    click(itemB);
    // Lua's collector runs first, then the pool is drained, so the removed menu and item can be
    // released before the checks run.
    run("collectgarbage()");
    cocos2d::testhooks::drainPool();
    EXPECT_EQ(eval("m"), "nil");
    // Nothing is recorded: b's new handler records nothing and a's handler never ran.
    EXPECT_EQ(taps(), "");
}

// Items of known sizes laid out by each layout from Lua.
TEST_F(MenuBindingsTest, LayoutsCentreTheItemsOnTheMenusOrigin) {
    // These sizes are used in every layout trace below: 100×40, 60×20 and 80×30.
    Vector<MenuItem*> items;
    for (const Size& size : {Size(100, 40), Size(60, 20), Size(80, 30)}) {
        MenuItem* item = MenuItem::create();
        item->setContentSize(size);
        items.pushBack(item);
    }
    // The menu is built in C++ and then handed to Lua as the global m.
    Menu* menu = Menu::createWithArray(items);
    objectToLua(L, "cc.Menu", menu);
    lua_setglobal(L, "m");
    const Size window = Director::getInstance()->getWinSize();
    EXPECT_EQ(menu->getPosition(), Vec2(window.width / 2, window.height / 2)) << "a new menu sits mid-window";

    // Column layouts spread items over the window width, so their expected x values depend on w.
    const float w = window.width;
    struct Case {
        const char* code;
        Vec2 a, b, c;
    };
    // Vertical layout with the default padding of 5: the height is 40+20+30+2×5=100, so the top is
    // at 50. Item a is at 50−20=30, b at 50−40−5−10=−5, and c at −20−15=−35. Horizontal layout
    // with padding 10: the width is 260, so the left edge is at −130, giving a at −80, b at
    // −20+30=10 and c at 50+40=90.
    const Case cases[] = {
        {"m:alignItemsVertically()", {0, 30}, {0, -5}, {0, -35}},
        {"m:alignItemsVerticallyWithPadding(0)", {0, 25}, {0, -5}, {0, -30}},
        {"m:alignItemsHorizontally()", {-75, 0}, {10, 0}, {85, 0}},
        {"m:alignItemsHorizontallyWithPadding(10)", {-80, 0}, {10, 0}, {90, 0}},
        // Rows of two and one item, spread over the window's width, tops on the row's top.
        {"m:alignItemsInColumns(2, 1)", {-w / 6, 17.5f}, {w / 6, 27.5f}, {0, -22.5f}},
        // Columns of two and one item, each centred on its middle.
        {"m:alignItemsInRows(2, 1)", {-42.5f, 12.5f}, {-42.5f, -22.5f}, {52.5f, 0}},
    };
    // alignItemsInColumns(2, 1) has row heights 40 and 30, so the total height is 75 and the top
    // is at 37.5. This gives a at 37.5−20=17.5 and b at 37.5−10=27.5. Two columns sit at w/3 and
    // 2w/3 minus w/2, which is ±w/6. alignItemsInRows(2, 1) has column widths 100 and 80, so the
    // total width is 185; the first column's centre is at −92.5+50=−42.5.
    for (const Case& c : cases) {
        run(c.code);
        EXPECT_EQ(items.at(0)->getPosition(), c.a) << c.code;
        EXPECT_EQ(items.at(1)->getPosition(), c.b) << c.code;
        EXPECT_EQ(items.at(2)->getPosition(), c.c) << c.code;
    }

    // A layout that does not hold every item places what it holds, leaves the rest and says so.
    LogCapture log;
    // One row of one item: the height is 40, so the top is at 20, which places a at 20−20=0 and x
    // at 0. b and c are not placed.
    run("m:alignItemsInColumns(1)");
    EXPECT_EQ(items.at(0)->getPosition(), Vec2(0, 0));
    EXPECT_EQ(items.at(1)->getPosition(), Vec2(-42.5f, -22.5f)) << "left where the last layout put it";
    // The empty column adds no width or padding, so the five-row column holds all three items
    // exactly as the vertical layout does.
    run("m:alignItemsInRows(0, 5)");
    const std::vector<std::string> lines = log.lines();
    EXPECT_EQ(items.at(0)->getPosition(), Vec2(0, 30)) << "an empty column takes no room";
    EXPECT_EQ(items.at(2)->getPosition(), Vec2(0, -35));
    // One log line is written for each layout that does not match the item count, here (1) and (0,
    // 5).
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("holds 1 items, the menu has 3"), std::string::npos) << lines[0];

    // The table refers to itself, so converting it fails and the positions from (0, 5) stay.
    run("local cyclic = {}; cyclic[1] = cyclic; m:alignItemsInRows(4, cyclic)");
    EXPECT_EQ(items.at(0)->getPosition(), Vec2(0, 30)) << "a failed conversion leaves the layout";
    // A type error gives a message without the trailing newline that the count errors carry.
    EXPECT_EQ(errorOf("m:alignItemsVerticallyWithPadding('wide')"),
              "invalid arguments in function 'lua_cocos2dx_Menu_alignItemsVerticallyWithPadding'");
    run("m = nil");
}

TEST_F(MenuBindingsTest, ItemsTakeTheSizeOfWhatTheyShow) {
    MenuItemFont* font = MenuItemFont::create("Play");
    ASSERT_NE(font->getLabel(), nullptr);
    EXPECT_GT(font->getContentSize().width, 0);
    // A font item takes its label's size exactly.
    EXPECT_EQ(font->getContentSize(), font->getLabel()->getContentSize());
    const Size shortText = font->getContentSize();
    font->setString("Play again");
    EXPECT_GT(font->getContentSize().width, shortText.width) << "a new text resizes the item";

    Label* label = Label::createWithSystemFont("Quit", "Arial", 20);
    EXPECT_EQ(MenuItemLabel::create(label)->getContentSize(), label->getContentSize());

    Node* normal = Node::create();
    normal->setContentSize(Size(120, 48));
    // A null selected node is accepted, and the item takes the normal node's size.
    MenuItemSprite* sprite = MenuItemSprite::create(normal, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(120, 48));
    const std::string png = HALVORA_SOURCE_DIR "/tests/fixtures/threed/heights.png";
    // Both files are the same 3×3 image, so the item is 3 by 3.
    EXPECT_EQ(MenuItemImage::create(png, png)->getContentSize(), Size(3, 3));
    // A missing file gives a zero size rather than a failure.
    EXPECT_EQ(MenuItemImage::create("missing.png", "")->getContentSize(), Size(0, 0));

    MenuItemToggle* toggle = MenuItemToggle::createWithCallback(nullptr, {sprite, font});
    // The toggle takes the size of its first sub-item, the sprite, which is 120 by 48.
    EXPECT_EQ(toggle->getContentSize(), Size(120, 48));
    // Half of 120×48 gives the centre (60, 24).
    EXPECT_EQ(sprite->getPosition(), Vec2(60, 24)) << "the sub-item shows in the toggle's middle";
    toggle->activate();
    // After activating, the toggle shows the font item, and its size follows the font item's size.
    EXPECT_EQ(toggle->getContentSize(), font->getContentSize());
    toggle->selected();
    EXPECT_TRUE(font->isSelected()) << "pressing the toggle presses what it shows";
}

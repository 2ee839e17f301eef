// ccui.WinInput: made from a script's text field, its one handler hearing "began", "changed" and "ended",
// the Ctrl keys on the clipboard, and the right-button edit menu from "EditBoxMenu.csb" (present, missing or
// without its parts).
#include "LogCapture.h"
#include "ScratchFolder.h"
#include "UiFixture.h"

#include "base/EventDispatcher.h"
#include "base/EventKeyboard.h"
#include "base/EventMouse.h"
#include "platform/FileUtils.h"
#include "platform/IMEDelegate.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

using namespace cocos2d;

namespace {

// The menu as the scripts' resources lay it out: a background over the window and a 120 × 90 panel with the
// three buttons stacked in it.
const char* kMenuLayout = R"({
  "class": "Node", "name": "EditBoxMenu",
  "children": [
    {"class": "Layout", "name": "BK", "size": {"width": 960, "height": 640}},
    {"class": "Layout", "name": "Menu", "size": {"width": 120, "height": 90}, "children": [
      {"class": "Button", "name": "BtnCopy", "position": {"x": 60, "y": 75}, "size": {"width": 100, "height": 26}},
      {"class": "Button", "name": "BtnPaste", "position": {"x": 60, "y": 45}, "size": {"width": 100, "height": 26}},
      {"class": "Button", "name": "BtnDel", "position": {"x": 60, "y": 15}, "size": {"width": 100, "height": 26}}
    ]}
  ]
})";

void type(const char* text) {
    IMEDelegate::dispatchInsertText(text, std::strlen(text));
}

}  // namespace

class WinInputTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_FALSE(dir.empty());
        FileUtils::getInstance()->addSearchPath(dir, true);
        // The field covers most of the window: (20, 20) to (920, 620).
        run(R"(
            tf = ccui.TextField:create('name', 'Arial', 20)
            tf:ignoreContentAdaptWithSize(false); tf:setContentSize(900, 600)
            tf:setAnchorPoint({x = 0, y = 0}); tf:setPosition(20, 20); scene:addChild(tf)
            w = ccui.WinInput:create(tf)
            w:registerScriptEditBoxHandler(function(name, source) rec(name, source, source:getString()) end)
        )");
        input = nullptr;
        lua_getglobal(L, "w");
        luaToObject(L, -1, "ccui.WinInput", &input);
        lua_pop(L, 1);
        ASSERT_NE(input, nullptr);
    }

    void TearDown() override {
        run("w = nil; tf = nil");
        std::vector<std::string> paths = FileUtils::getInstance()->getSearchPaths();
        paths.erase(std::remove(paths.begin(), paths.end(), dir), paths.end());
        FileUtils::getInstance()->setSearchPaths(paths);
        UiTest::TearDown();
    }

    void writeMenu(const std::string& text) { std::ofstream(dir + "EditBoxMenu.csb") << text; }

    // A key pressed with or without Control held, as the window reports it.
    void key(EventKeyboard::KeyCode code, bool control = true) {
        view->setKeyPressed(EventKeyboard::KeyCode::KEY_LEFT_CTRL, control);
        EventKeyboard event(code, true);
        Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
        view->setKeyPressed(EventKeyboard::KeyCode::KEY_LEFT_CTRL, false);
    }

    void rightClick(float x, float y) {
        EventMouse event(EventMouse::MouseEventType::MOUSE_DOWN);
        event.setCursorPosition(x, y);
        event.setMouseButton(EventMouse::MouseButton::BUTTON_RIGHT);
        Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
    }

    std::string text() { return input->getString(); }

    ScratchFolder folder{"wininput"};
    std::string dir = folder.path();
    WinInput* input = nullptr;
    LogCapture logs;
};

TEST_F(WinInputTest, AControlIsMadeBesideTheFieldWithItsProperties) {
    run("tf:setMaxLengthEnabled(true); tf:setMaxLength(4); tf:setPasswordEnabled(true); "
        "tf:setString('abcd')");
    run("w2 = ccui.WinInput:create(tf)");
    EXPECT_EQ(eval("tolua.type(w2)"), "ccui.WinInput");
    EXPECT_EQ(eval("w2:getParent() == scene and tf:getParent() == scene"), "true");
    EXPECT_EQ(eval("w2:getPlaceHolder() .. ' ' .. w2:getString() .. ' ' .. tostring(w2:isPasswordEnabled())"),
              "name abcd true");
    EXPECT_EQ(eval("w2:getContentSize().width .. ' ' .. w2:getPositionX()"), "900 20");
    auto* field = dynamic_cast<ui::TextField*>(scene->getChildren().at(0));
    auto* made = dynamic_cast<WinInput*>(scene->getChildren().back());
    ASSERT_TRUE(field && made);
    EXPECT_EQ(made->getOrderOfArrival(), field->getOrderOfArrival());
    EXPECT_TRUE(made->isCursorEnabled());

    // Anything but a live text field gives no value and no error.
    for (const char* argument : {"", "nil", "ccui.Widget:create()", "'tf'", "scene"})
        EXPECT_EQ(eval(std::string("select('#', ccui.WinInput:create(") + argument + "))"), "0") << argument;

    run("w2:ActiveCtrl()");
    EXPECT_TRUE(made->isFocused());
    run("w2:removeFromParent(); w2 = nil");
}

TEST_F(WinInputTest, TheHandlerHearsBeganChangedAndEndedAndGoesWithTheControl) {
    const int before = referencedFunctions();
    click(300, 300);
    type("ab");
    IMEDelegate::dispatchDeleteBackward();
    click(940, 630);
    EXPECT_EQ(takeLog(),
              "began ccui.WinInput ,changed ccui.WinInput ab,changed ccui.WinInput a,ended ccui.WinInput a");

    // A new handler releases the old one; unregistering releases it too.
    run("w:registerScriptEditBoxHandler(function(name) rec('new', name) end)");
    EXPECT_EQ(referencedFunctions(), before);
    click(300, 300);
    EXPECT_EQ(takeLog(), "new began");
    run("w:unregisterScriptEditBoxHandler()");
    EXPECT_EQ(referencedFunctions(), before - 1);
    type("x");
    EXPECT_EQ(takeLog(), "");

    // The control releases its handler when it goes.
    run("w:registerScriptEditBoxHandler(function() end); w:removeFromParent(); w = nil");
    testhooks::drainPool();
    EXPECT_EQ(referencedFunctions(), before - 1);

    EXPECT_EQ(
        errorOf("tf2 = ccui.WinInput:create(tf); tf2:registerScriptEditBoxHandler()"),
        "ccui.WinInput:registerScriptEditBoxHandler function of WinInput  has wrong number of arguments: 0, "
        "was expecting 1\n");
    EXPECT_EQ(
        errorOf("tf2:unregisterScriptEditBoxHandler(1)"),
        "ccui.WinInput:unregisterScriptEditBoxHandler function of WinInput  has wrong number of arguments: "
        "1, was expecting 0\n");
    run("tf2 = nil");
}

TEST_F(WinInputTest, ControlKeysCopyPasteAndClearThroughTheClipboard) {
    using KeyCode = EventKeyboard::KeyCode;
    // No listeners before the first touch.
    view->setClipboardText("before");
    key(KeyCode::KEY_V);
    EXPECT_EQ(text(), "");

    click(300, 300);
    input->setString("hello");
    key(KeyCode::KEY_C, false);
    EXPECT_EQ(view->getClipboardText(), "before");
    key(KeyCode::KEY_C);
    EXPECT_EQ(view->getClipboardText(), "hello");
    // The whole text is replaced, whatever was typed.
    view->setClipboardText("pasted");
    key(KeyCode::KEY_V);
    EXPECT_EQ(text(), "pasted");
    key(KeyCode::KEY_D);
    EXPECT_EQ(text(), "");

    // A password is never copied: the clipboard keeps what it had.
    run("w:setPasswordEnabled(true); w:setString('secret')");
    key(KeyCode::KEY_C);
    EXPECT_EQ(view->getClipboardText(), "pasted");

    // Ended: the keys are off until the next touch on the control.
    click(940, 630);
    view->setClipboardText("later");
    key(KeyCode::KEY_V);
    EXPECT_EQ(text(), "secret");
    click(300, 300);
    key(KeyCode::KEY_V);
    EXPECT_EQ(text(), "later");
    takeLog();
}

TEST_F(WinInputTest, TheEditMenuOpensAtTheCursorAndItsButtonsActOnce) {
    writeMenu(kMenuLayout);
    click(300, 300);
    const struct {
        float x, y;
        Vec2 anchor;
    } places[] = {
        {700, 500, Vec2(1, 1)}, {100, 100, Vec2(0, 0)}, {700, 100, Vec2(1, 0)}, {100, 500, Vec2(0, 1)}};
    for (const auto& place : places) {
        rightClick(place.x, place.y);
        Node* menu = input->getEditMenu();
        ASSERT_NE(menu, nullptr);
        Node* panel = menu->getChildByName("Menu");
        EXPECT_EQ(panel->getAnchorPoint(), place.anchor) << place.x << "," << place.y;
        EXPECT_EQ(panel->getPosition(), Vec2(place.x, place.y));
        EXPECT_EQ(menu->getLocalZOrder(), WinInput::kMenuZOrder);
    }
    // One menu however often it was opened; the last one left it at (100, 500), opening downwards.
    EXPECT_EQ(scene->getChildrenCount(), 3);
    testhooks::runFrames(30);
    EXPECT_FLOAT_EQ(input->getEditMenu()->getChildByName("Menu")->getScale(), 1.0f);

    // Paste: the panel spans (100, 410) to (220, 500); the paste button sits in its middle row.
    view->setClipboardText("from the menu");
    click(160, 455);
    EXPECT_EQ(text(), "from the menu");
    EXPECT_EQ(input->getEditMenu(), nullptr);
    // A fading copy of the button stands where it was for a moment, then goes.
    EXPECT_EQ(scene->getChildrenCount(), 3);
    testhooks::runFrames(40);
    EXPECT_EQ(scene->getChildrenCount(), 2);

    // The background closes the menu and does nothing else.
    rightClick(300, 300);
    ASSERT_NE(input->getEditMenu(), nullptr);
    click(900, 50);
    EXPECT_EQ(input->getEditMenu(), nullptr);
    EXPECT_EQ(text(), "from the menu");

    // Copy and clear from the menu.
    rightClick(300, 300);
    testhooks::runFrames(30);
    click(360, 375);
    EXPECT_EQ(view->getClipboardText(), "from the menu");
    rightClick(300, 300);
    testhooks::runFrames(30);
    click(360, 315);
    EXPECT_EQ(text(), "");
    takeLog();
}

TEST_F(WinInputTest, WithoutAUsableMenuLayoutARightClickSaysSoAndNothingBreaks) {
    const struct {
        const char* name;
        std::string content;  // empty: no file
        const char* says;
    } cases[] = {
        {"missing", "", "cannot be loaded"},
        {"binary", std::string("\x0c\x00\x00\x00\x08\x00\x0c\x00", 8), "cannot be loaded"},
        {"no panel", R"({"children": [{"class": "Layout", "name": "BK"}]})", "needs the widget BK"},
        {"plain nodes", R"({"children": [{"name": "BK"}, {"name": "Menu", "children": [
            {"name": "BtnCopy"}, {"name": "BtnPaste"}, {"name": "BtnDel"}]}]})",
         "needs the widget BK"},
    };
    click(300, 300);
    for (const auto& c : cases) {
        if (!c.content.empty()) writeMenu(c.content);
        logs.clear();
        rightClick(300, 300);
        EXPECT_EQ(input->getEditMenu(), nullptr) << c.name;
        EXPECT_EQ(scene->getChildrenCount(), 2) << c.name;
        bool said = false;
        for (const std::string& line : logs.lines())
            said = said || (line.find("WinInput: no edit menu") != std::string::npos &&
                            line.find(c.says) != std::string::npos);
        EXPECT_TRUE(said) << c.name;
    }
    // The control still works.
    view->setKeyPressed(EventKeyboard::KeyCode::KEY_LEFT_CTRL, false);
    type("ok");
    EXPECT_EQ(text(), "ok");
    takeLog();
}

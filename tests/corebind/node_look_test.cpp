// cc.Node's plain methods of look and place from scripts: each setter is seen by its getter and by what the
// engine does with it (children found by tag with their own class, points converted through the parent).
#include "CoreBindFixture.h"

#include "2d/Node.h"
#include "base/Director.h"
#include "renderer/Renderer.h"
#include "ui/UILayout.h"

#include <cmath>
#include <functional>

using namespace cocos2d;

TEST_F(CoreBindTest, LookSettersReachTheNodeAndReadBack) {
    // The rows run in order on one node, so each sees the rows before it. For example, setScale(3,
    // 4) replaces the 2,2 set just before.
    run("n = cc.Node:create(); scene:addChild(n)");
    const struct {
        const char* set;
        const char* read;
        const char* expected;
    } rows[] = {
        {"n:setVisible(false)", "tostring(n:isVisible())", "false"},
        {"n:setScale(2)", "n:getScaleX() .. ',' .. n:getScaleY()", "2,2"},
        {"n:setScale(3, 4)", "n:getScaleX() .. ',' .. n:getScaleY()", "3,4"},
        {"n:setScaleX(0.5)", "n:getScaleX()", "0.5"},
        {"n:setScaleY(1.5)", "n:getScaleY()", "1.5"},
        {"n:setRotation(30)", "n:getRotation()", "30"},
        {"n:setPosition({x = 5, y = 6})", "n:getPositionX() .. ',' .. n:getPositionY()", "5,6"},
        {"n:setPositionX(7)", "n:getPositionX()", "7"},
        {"n:setPositionY(9)", "n:getPositionY()", "9"},
        {"n:setOpacity(128)", "n:getOpacity()", "128"},
        {"n:setColor({r = 10, g = 20, b = 30})",
         "n:getColor().r .. ',' .. n:getColor().g .. ',' .. n:getColor().b", "10,20,30"},
        {"n:setLocalZOrder(-3)", "n:getLocalZOrder()", "-3"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.set);
        run(row.set);
        EXPECT_EQ(eval(row.read), row.expected);
    }
    run("n:removeFromParent(); n = nil");
}

// Every opacity and alpha setter reads its byte as the engine's one conversion does: the truncated number's
// low 8 bits, so a script's 300 is 44 and -1 is 255 on each of them alike.
TEST_F(CoreBindTest, OpacityAndAlphaSettersKeepTheLowByteOfTheNumber) {
    // One object of each kind whose opacity setter is checked. They are not added to the scene,
    // because only the setters' conversion is under test.
    run(R"(
        node = cc.Node:create(); sprite = cc.Sprite:create(); layer = cc.LayerColor:create()
        label = cc.Label:createWithSystemFont("x", "Arial", 12); button = ccui.Button:create()
        layout = ccui.Layout:create()
    )");
    // Makes a reader per global that evaluates its getOpacity and parses the text as an int.
    auto opacityOf = [this](const char* global) {
        return [this, global] { return std::stoi(eval(std::string(global) + ":getOpacity()")); };
    };
    const struct {
        const char* set;  // a Lua call with %v for the value
        std::function<int()> read;
    } setters[] = {
        {"node:setOpacity(%v)", opacityOf("node")},
        {"sprite:setOpacity(%v)", opacityOf("sprite")},
        {"layer:setOpacity(%v)", opacityOf("layer")},
        {"label:setOpacity(%v)", opacityOf("label")},
        {"button:setOpacity(%v)", opacityOf("button")},
        {"layout:setBackGroundColorOpacity(%v)",
         [this] {
             // The layout's background opacity is read on the C++ object.
             return int(global<cocos2d::ui::Layout>("layout", "ccui.Layout")->getBackGroundColorOpacity());
         }},
        {"cc.DrawPrimitives.drawColor4B(1, 2, 3, %v)",
         [] {
             // The primitive colour keeps alpha as a float from 0 to 1. Scaling by 255 and
             // rounding gives the byte back, e.g. 128/255 → 128.
             const float a = cocos2d::Director::getInstance()->getRenderer()->getPrimitiveState().color.a;
             return int(std::lround(a * 255.0f));
         }},
    };
    const struct {
        const char* value;
        int expected;
    } values[] = {{"300", 44}, {"255", 255}, {"-1", 255}, {"256", 0}, {"128.9", 128}};
    for (const auto& setter : setters) {
        for (const auto& value : values) {
            std::string call = setter.set;
            // Puts the value in place of the two-character %v marker.
            call.replace(call.find("%v"), 2, value.value);
            SCOPED_TRACE(call);
            run(call);
            EXPECT_EQ(setter.read(), value.expected);
        }
        std::string call = setter.set;
        call.replace(call.find("%v"), 2, "'x'");
        // A string that is no number must raise some error on every setter.
        EXPECT_NE(errorOf(call), "") << call;
    }
    run("node, sprite, layer, label, button, layout = nil");
}

TEST_F(CoreBindTest, ChildrenByTagAndPointsBetweenSpaces) {
    // The parent sits at (100, 50) in the scene; the tagged child is a Sprite.
    run(R"(
        parent = cc.Node:create(); parent:setPosition(100, 50); scene:addChild(parent)
        label = cc.Sprite:create(); label:setTag(7); parent:addChild(label)
        other = cc.Node:create(); parent:addChild(other)
    )");
    // getChildByTag hands back the child with its own class, cc.Sprite, not as a plain cc.Node.
    EXPECT_EQ(eval("tolua.type(parent:getChildByTag(7))"), "cc.Sprite");
    EXPECT_EQ(eval("tostring(parent:getChildByTag(8))"), "nil");
    // getChildren keeps addChild order, so the Sprite is first.
    EXPECT_EQ(eval("#parent:getChildren() .. ' ' .. tolua.type(parent:getChildren()[1])"), "2 cc.Sprite");
    // The parent's position is added: (1, 2) + (100, 50) = (101, 52). convertToNodeSpace undoes
    // it.
    EXPECT_EQ(eval("parent:convertToWorldSpace({x = 1, y = 2}).x .. ',' .. parent:convertToWorldSpace({x = "
                   "1, y = 2}).y"),
              "101,52");
    EXPECT_EQ(eval("parent:convertToNodeSpace({x = 101, y = 52}).x"), "1");
    run("parent:setScale(2)");
    // With scale 2 the local y is doubled before the offset: 50 + 2 × 2 = 54.
    EXPECT_EQ(eval("parent:convertToWorldSpace({x = 1, y = 2}).y"), "54");
    run("parent:removeFromParent(); parent = nil; label = nil; other = nil");
}

TEST_F(CoreBindTest, StoppingOneActionLeavesTheOthers) {
    run(R"(
        n = cc.Node:create(); scene:addChild(n)
        a = cc.DelayTime:create(5); b = cc.DelayTime:create(5); b:setTag(4)
        n:runAction(a); n:runAction(b)
    )");
    EXPECT_EQ(eval("n:getNumberOfRunningActions()"), "2");
    // Only b carries tag 4, so a keeps running.
    run("n:stopActionByTag(4)");
    EXPECT_EQ(eval("n:getNumberOfRunningActions()"), "1");
    run("n:stopAction(a)");
    EXPECT_EQ(eval("n:getNumberOfRunningActions()"), "0");
    EXPECT_EQ(errorOf("n:stopAction(nil)"), "invalid arguments in function 'lua_cocos2dx_Node_stopAction'");
    EXPECT_EQ(errorOf("n:setVisible(1)"), "invalid arguments in function 'lua_cocos2dx_Node_setVisible'");
    EXPECT_EQ(errorOf("n:setScale()"),
              "cc.Node:setScale has wrong number of arguments: 0, was expecting 1\n");
    run("n:removeFromParent(); n = nil; a = nil; b = nil");
}

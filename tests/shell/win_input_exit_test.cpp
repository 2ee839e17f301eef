// ccui.WinInput leaving the scene: typing into it ends, but its handler hears no "ended" for that; back in
// the scene it hears its editing again.
#include "UiFixture.h"

#include "platform/IMEDelegate.h"

#include <cstring>

namespace {

void type(const char* text) {
    cocos2d::IMEDelegate::dispatchInsertText(text, std::strlen(text));
}

class WinInputExitTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The field covers most of the window: (20, 20) to (920, 620).
        run(R"(
            tf = ccui.TextField:create('name', 'Arial', 20)
            tf:ignoreContentAdaptWithSize(false); tf:setContentSize(900, 600)
            tf:setAnchorPoint({x = 0, y = 0}); tf:setPosition(20, 20); scene:addChild(tf)
            w = ccui.WinInput:create(tf)
            w:registerScriptEditBoxHandler(function(name, source) rec(name, source:getString()) end)
        )");
    }
    void TearDown() override {
        run("w = nil; tf = nil");
        UiTest::TearDown();
    }
};

TEST_F(WinInputExitTest, LeavingTheSceneEndsTypingWithoutAnEndedEvent) {
    click(300, 300);
    type("ab");
    EXPECT_EQ(takeLog(), "began ,changed ab");

    WinInput* input = global<WinInput>("w", "ccui.WinInput");
    ASSERT_NE(input, nullptr);
    input->retain();
    input->removeFromParent();
    EXPECT_EQ(takeLog(), "") << "the handler hears nothing of the control leaving";
    EXPECT_FALSE(input->isAttachedWithIME());
    type("c");
    EXPECT_EQ(input->getString(), "ab") << "typing no longer goes to the control";
    EXPECT_EQ(takeLog(), "");

    scene->addChild(input);
    input->release();
    click(300, 300);
    type("d");
    click(940, 630);
    EXPECT_EQ(takeLog(), "began ab,changed abd,ended abd");
}

}  // namespace

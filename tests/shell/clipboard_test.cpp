// Clipboard text through the engine's view: needs a view, cut to 255 bytes on a character boundary.
#include "ShellHelpers.h"

#include "base/Director.h"
#include "platform/GLView.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ClipboardTest, TextIsCutOnACharacterBoundaryAndNeedsAView) {
    cocos2d::Director* director = cocos2d::Director::getInstance();
    ASSERT_EQ(nullptr, director->getOpenGLView());
    EXPECT_FALSE(CopyTextToClipboard("no view"));
    EXPECT_EQ("", GetClipboardText());

    cocos2d::GLView* view = new cocos2d::GLView();
    director->setOpenGLView(view);
    view->release();

    const std::string ascii300(300, 'a');
    const std::string chinese = std::string(254, 'b') + "七八";  // the 3-byte "七" starts at byte 254
    struct Case {
        std::string put;
        std::string got;
    } cases[] = {
        {"复制的文字", "复制的文字"},
        {ascii300, ascii300.substr(0, 255)},
        {chinese, std::string(254, 'b')},
        {std::string(252, 'c') + "七", std::string(252, 'c') + "七"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(CopyTextToClipboard(c.put));
        EXPECT_EQ(c.got, GetClipboardText()) << c.put.size();
    }
    director->setOpenGLView(nullptr);
}

}  // namespace

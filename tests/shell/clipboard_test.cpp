// Clipboard text through the engine's view: needs a view, cut to 255 bytes on a character boundary. A picture
// for the clipboard is read through the shell's picture class, which says why a file gives none.
#include "Clipboard.h"
#include "CppLua/lua_global_api.h"
#include "LogCapture.h"
#include "ScratchFolder.h"

#include "base/Director.h"
#include "platform/GLView.h"
#include "platform/PngEncoder.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The refusal path is checked first. While the director has no view, copying reports false and
// reading gives an empty string, so the assertion makes sure no view is left over from earlier.
TEST(ClipboardTest, TextIsCutOnACharacterBoundaryAndNeedsAView) {
    cocos2d::Director* director = cocos2d::Director::getInstance();
    ASSERT_EQ(nullptr, director->getOpenGLView());
    EXPECT_FALSE(CopyTextToClipboard("no view"));
    EXPECT_EQ("", GetClipboardText());

    // setOpenGLView retains the view, so the test drops its own reference at once and the director
    // stays the only owner until the view is cleared at the end.
    cocos2d::GLView* view = new cocos2d::GLView();
    director->setOpenGLView(view);
    view->release();

    const std::string ascii300(300, 'a');
    const std::string chinese = std::string(254, 'b') + "七八";  // the 3-byte "七" starts at byte 254
    // Worked limits: 300 ASCII bytes keep the first 255. For 254 'b' plus "七八", "七" would be split
    // at byte 255, so all of "七八" is dropped. For 252 'c' plus "七", the text is exactly 255 bytes
    // and stays whole. An empty text is still a successful copy.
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

TEST(ClipboardTest, APictureIsReadThroughTheShellsPictureClassWhichSaysWhyAFileGivesNone) {
    cocos2d::GLView* view = new cocos2d::GLView();
    cocos2d::Director::getInstance()->setOpenGLView(view);
    view->release();
    ScratchFolder folder;
    const std::vector<unsigned char> pixels = {10, 20, 30, 255, 40, 50, 60, 128};  // 2 × 1
    const std::string good = folder.path() + "good.png";
    std::ofstream(good, std::ios::binary) << cocos2d::detail::encodePngRgba(2, 1, pixels.data());
    const std::string empty = folder.path() + "empty.png";
    std::ofstream(empty, std::ios::binary).flush();
    const std::string text = folder.path() + "text.png";
    std::ofstream(text, std::ios::binary) << "not a picture";

    // The capture collects log lines so each refused file can be matched to exactly one line that
    // names its path and its reason.
    LogCapture log;
    lua_State* L = luaL_newstate();
    // The stack is emptied before the path is pushed, so each call sees the path as its only
    // argument. The binding returns 0 for good and refused files alike, so the outcome shows only
    // in the view's clipboard image and in the log.
    auto copy = [L](const std::string& path) {
        lua_settop(L, 0);
        lua_pushstring(L, path.c_str());
        return gg::CopyToClipboardBMP(L);
    };
    const struct {
        const std::string& path;
        std::string said;
    } refused[] = {
        {empty, "image " + empty + " is empty, too large or not a file"},
        {text, "image " + text + " does not decode"},
    };
    for (const auto& row : refused) {
        log.clear();
        EXPECT_EQ(copy(row.path), 0);
        EXPECT_TRUE(view->getClipboardImage().rgba.empty()) << row.path;
        const std::vector<std::string> logged = log.lines();
        EXPECT_EQ(std::count(logged.begin(), logged.end(), row.said), 1) << row.said;
    }
    EXPECT_EQ(copy(good), 0);
    EXPECT_EQ(view->getClipboardImage().width, 2);
    EXPECT_EQ(view->getClipboardImage().rgba, pixels);

    lua_close(L);
    cocos2d::Director::getInstance()->setOpenGLView(nullptr);
}

}  // namespace

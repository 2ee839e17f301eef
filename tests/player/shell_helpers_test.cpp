// The shell's helpers: the GL context attributes the start-up sets, and two the program itself does not call,
// "none" as zero and a close request that ends the window without asking the scripts.
#include "PlayerTestSupport.h"
#include "SimulatorWin.h"

#include "platform/GLViewImpl.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(ShellHelpersTest, GLContextAttributesAreThoseOfTheStartUp) {
    cocos2d::GLContextAttrs other;
    other.red = other.green = other.blue = other.alpha = 5;
    other.depth = other.stencil = 0;
    cocos2d::GLView::setGLContextAttrs(other);
    SimulatorWin::setGLContextAttributes();
    const cocos2d::GLContextAttrs attrs = cocos2d::GLView::getGLContextAttrs();
    EXPECT_EQ(attrs.red, 8);
    EXPECT_EQ(attrs.green, 8);
    EXPECT_EQ(attrs.blue, 8);
    EXPECT_EQ(attrs.alpha, 8);
    EXPECT_EQ(attrs.depth, 24);
    EXPECT_EQ(attrs.stencil, 8);
}

TEST(ShellHelpersTest, NoneIsZeroAndEveryOtherValueStays) {
    const struct {
        int given, expected;
    } rows[] = {{-1, 0}, {0, 0}, {-2, -2}, {7, 7}, {-2147483647 - 1, -2147483647 - 1}};
    for (const auto& row : rows)
        EXPECT_EQ(SimulatorWin::noneAsZero(row.given), row.expected) << row.given;
}

TEST(ShellHelpersTest, ACloseRequestEndsTheWindowWithoutAskingTheScripts) {
    // Without a view there is nothing to close.
    ASSERT_EQ(cocos2d::Director::getInstance()->getOpenGLView(), nullptr);
    SimulatorWin::getInstance()->requestWindowClose();

    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no X display";
    // The window system stays set up, as in the program: ending it unloads the GL driver, whose allocations
    // would then read as leaks.
    static const bool kept = cocos2d::GLViewImpl::acquireWindowSystem();
    ASSERT_TRUE(kept);
    cocos2d::GLViewImpl* view = cocos2d::GLViewImpl::createWithRect("close", cocos2d::Rect(0, 0, 64, 64));
    ASSERT_NE(view, nullptr);
    int closeRequests = 0;
    view->setNativeEventFilter([&closeRequests](cocos2d::NativeEvent& event) {
        if (event.kind == cocos2d::NativeEvent::Kind::CloseRequest) ++closeRequests;
        return true;  // a script that keeps the window open
    });
    cocos2d::Director::getInstance()->setOpenGLView(view);
    EXPECT_FALSE(view->windowShouldClose());
    SimulatorWin::getInstance()->requestWindowClose();
    view->pollEvents();
    EXPECT_TRUE(view->windowShouldClose());
    EXPECT_EQ(closeRequests, 0);
    cocos2d::Director::getInstance()->setOpenGLView(nullptr);
}

}  // namespace

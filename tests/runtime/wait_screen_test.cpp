// The wait screen laid out against the visible rectangle in both orientations, its status line and its
// play button's touches.
#include "RuntimeTestSupport.h"

#include "ConfigJsonReader.h"
#include "ConnectWaitLayer.h"
#include "FileUploadServer.h"
#include "RuntimeManager.h"

#include "2d/Label.h"
#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "base/Director.h"
#include "platform/FileUtils.h"
#include "platform/GLView.h"

#include "TestHooks.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using cocos2d::Director;
using cocos2d::Vec2;

// Each test gets a new GLView set on the Director. TearDown clears the config reader, the upload's
// transfer name and the Director's state, so no test sees another's screen or status text.
class WaitScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The view is created here and handed to the Director. After the release on the next line,
        // the fixture's pointer stays usable only while the Director still holds the view.
        view = new cocos2d::GLView();
        Director::getInstance()->setOpenGLView(view);
        view->release();
    }

    void TearDown() override {
        ConfigJsonReader::purge();
        // This clears any transfer name a test set, so the next wait screen shows its waiting text
        // again.
        FileUploadServer::getInstance()->setCurrentTransferName("");
        cocos2d::testhooks::resetDirector();
        // The view is detached only after resetDirector has run, so the reset still finds the view
        // in place.
        Director::getInstance()->setOpenGLView(nullptr);
    }

    // The screen as RuntimeManager shows it, for a frame of the given size and a project orientation.
    ConnectWaitLayer* show(float width, float height, bool landscape) {
        // The frame size is set before the config is loaded and the scene is shown, so the layout
        // is computed against this frame.
        view->setFrameSize(width, height);
        const std::string folder = makeScratchFolder("wait");
        // The config holds nothing but the isLandscape flag, so every other setting keeps its
        // default.
        writeFile(folder + "config.json",
                  std::string(R"({"init_cfg":{"isLandscape":)") + (landscape ? "true" : "false") + "}}");
        ConfigJsonReader::getInstance()->load(folder + "config.json");
        RuntimeManager::getInstance()->showConnectWaitScene();
        cocos2d::Scene* scene = Director::getInstance()->getRunningScene();
        // The layer is expected as the running scene's first child. If no scene is running, the
        // result is null and the callers' ASSERT_NE stops the test.
        return scene ? dynamic_cast<ConnectWaitLayer*>(scene->getChildren().at(0)) : nullptr;
    }

    // A touch at a design point (y up), as the window would report it.
    void touch(int phase, Vec2 design) {
        // The design point is scaled, shifted by the viewport origin, and then its y is flipped
        // against the frame height. For example, with an EXACT_FIT 1280×800 frame the scale is 1
        // and the origin is 0, so (902, 400) becomes window (902, 400).
        const cocos2d::Rect& port = view->getViewPortRect();
        float x = design.x * view->getScaleX() + port.origin.x;
        float y = view->getFrameSize().height - (design.y * view->getScaleY() + port.origin.y);
        // The same touch id is used for every call, so an end pairs with the last begin. A phase
        // other than 0 or 1 sends nothing.
        intptr_t id = 1;
        if (phase == 0) view->handleTouchesBegin(1, &id, &x, &y);
        if (phase == 1) view->handleTouchesEnd(1, &id, &x, &y);
    }

    cocos2d::GLView* view = nullptr;
};

// In each row, the frame and orientation decide the policy and the visible rectangle, and every
// part is then checked against that rectangle's edges.
TEST_F(WaitScreenTest, EveryPartSitsAtItsAnchorOfTheVisibleRectangle) {
    const struct {
        float frameWidth, frameHeight;
        bool landscape;
        float designWidth, designHeight;
        cocos2d::ResolutionPolicy policy;
        Vec2 play;
    } rows[] = {
        {1280, 800, true, 1280, 800, cocos2d::ResolutionPolicy::EXACT_FIT, Vec2(902, 400)},
        // Fixed height widens the design to a wide frame: the anchors move with the visible rectangle.
        {1600, 1280, false, 1600, 1280, cocos2d::ResolutionPolicy::FIXED_HEIGHT, Vec2(400, 500)},
    };
    // Each row shows a fresh screen, because the Director is reset at the end of the loop body.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.landscape ? "landscape" : "portrait");
        ConnectWaitLayer* layer = show(row.frameWidth, row.frameHeight, row.landscape);
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(view->getResolutionPolicy(), row.policy);
        const cocos2d::Rect r = view->getVisibleRect();
        EXPECT_EQ(r.size.width, row.designWidth);
        EXPECT_EQ(r.size.height, row.designHeight);
        // The top and right edges are derived from the visible rectangle, so the expected
        // positions hold wherever its origin lies.
        const float top = r.origin.y + r.size.height, right = r.origin.x + r.size.width;

        EXPECT_EQ(layer->background()->getPosition(),
                  Vec2(r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2));
        EXPECT_EQ(layer->background()->getAnchorPoint(), Vec2(0.5f, 0.5f));
        EXPECT_GT(layer->background()->getContentSize().width, 0);
        // The shine sits exactly on the play button and starts fully transparent.
        EXPECT_EQ(layer->playButton()->getPosition(), row.play);
        EXPECT_EQ(layer->shine()->getPosition(), row.play);
        EXPECT_EQ(layer->shine()->getOpacity(), 0);
        // Both labels sit 72 in from the left edge, and the status line is 72 below the address,
        // which is itself 200 below the top.
        EXPECT_EQ(layer->addressLabel()->getPosition(), Vec2(r.origin.x + 72, top - 200));
        EXPECT_EQ(layer->statusLabel()->getPosition(), Vec2(r.origin.x + 72, top - 272));
        // The expected x is the right edge minus the label's own width, with the label resting on
        // the bottom edge.
        EXPECT_EQ(layer->versionLabel()->getPosition(),
                  Vec2(right - layer->versionLabel()->getContentSize().width, r.origin.y));
        // Drawn over anything a scene puts below, in this order.
        EXPECT_EQ(layer->background()->getLocalZOrder(), 9000);
        EXPECT_EQ(layer->addressLabel()->getLocalZOrder(), 9001);
        EXPECT_EQ(layer->versionLabel()->getLocalZOrder(), 9002);
        EXPECT_EQ(layer->statusLabel()->getLocalZOrder(), 9003);
        // The shine is drawn just below the play button, and both are above every label.
        EXPECT_EQ(layer->shine()->getLocalZOrder(), 9998);
        EXPECT_EQ(layer->playButton()->getLocalZOrder(), 9999);
        cocos2d::testhooks::resetDirector();
    }
}

TEST_F(WaitScreenTest, TheLabelsShowTheAddressTheVersionsAndTheFileBeingUploaded) {
    ConnectWaitLayer* layer = show(1280, 800, true);
    ASSERT_NE(layer, nullptr);
    // Before any address is set, the label shows 0.0.0.0.
    EXPECT_EQ(layer->addressLabel()->getString(), "IP: 0.0.0.0");
    // rfind with position 0 is a prefix test, so the engine version after the prefix can be
    // anything.
    EXPECT_EQ(layer->versionLabel()->getString().rfind("runtimeVersion:2.0 \nengineVersion:", 0), 0u);
    // Three frames pass before the status line is read, giving its per-frame update time to run.
    cocos2d::testhooks::runFrames(3);
    EXPECT_EQ(layer->statusLabel()->getString(), "waiting for debugger to connect ...");
    FileUploadServer::getInstance()->setCurrentTransferName("src/app/main.lua");
    // One frame is enough for a new transfer name to replace the waiting text.
    cocos2d::testhooks::stepFrame();
    EXPECT_EQ(layer->statusLabel()->getString(), "src/app/main.lua");

    cocos2d::testhooks::resetDirector();
    // The address is read when the screen is built, so the screen is shown again after setting it.
    ConfigJsonReader::getInstance()->setListenAddress("192.168.1.20");
    layer = show(1280, 800, true);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->addressLabel()->getString(), "IP: 192.168.1.20");
}

TEST_F(WaitScreenTest, ThePlayButtonStartsTheProjectOnlyWhenTheTouchEndsOnIt) {
    const std::string project = makeScratchFolder("play");
    // The project's script describes a Layer named root. Finding that node later shows the project
    // actually started.
    writeFile(project + "main.csb", R"({"class":"Layer","name":"root"})");
    LaunchSettings settings;
    settings.setProjectFolder(project);
    settings.setScriptFile(project + "main.csb");
    RuntimeManager::getInstance()->applyLaunchSettings(settings);

    ConnectWaitLayer* layer = show(1280, 800, true);
    ASSERT_NE(layer, nullptr);
    cocos2d::Scene* waiting = Director::getInstance()->getRunningScene();
    const Vec2 button = layer->playButton()->getPosition();

    // Pressed, then released off the button: the press plays, nothing starts.
    touch(0, button);
    // The press alone starts an action on the button.
    EXPECT_GT(cocos2d::testhooks::runningActions(), 0u);
    cocos2d::testhooks::runFrames(2);
    // Two frames into that action, the button has shrunk below its normal scale.
    EXPECT_LT(layer->playButton()->getScale(), 1.0f);
    touch(1, Vec2(10, 10));
    cocos2d::testhooks::runFrames(30);
    // After a release off the button, the scale returns to 1 and the scene stays the wait screen.
    EXPECT_EQ(layer->playButton()->getScale(), 1.0f);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), waiting);

    // A touch that begins off the button is not the button's.
    touch(0, Vec2(10, 10));
    touch(1, button);
    cocos2d::testhooks::runFrames(2);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), waiting);

    // Only a press and a release that both land on the button start the project.
    touch(0, button);
    touch(1, button);
    cocos2d::testhooks::runFrames(2);
    cocos2d::Scene* running = Director::getInstance()->getRunningScene();
    ASSERT_NE(running, nullptr);
    EXPECT_NE(running->getChildByName("root"), nullptr);
    // The default launch settings are restored, so no later test starts this scratch project.
    RuntimeManager::getInstance()->applyLaunchSettings(LaunchSettings());
}

}  // namespace

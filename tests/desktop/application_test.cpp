// The application loop with a real window: start-up order, posted events before frames, mouse as touch 0.
#include <GL/glew.h>

#include "base/Director.h"
#include "base/EventDispatcher.h"
#include "base/EventKeyboard.h"
#include "base/EventListenerKeyboard.h"
#include "base/EventListenerMouse.h"
#include "base/EventListenerTouch.h"
#include "base/EventMouse.h"
#include "base/Touch.h"
#include "platform/Application.h"
#include "platform/GLViewImpl.h"
#include "platform/IMEDelegate.h"
#include "WindowPump.h"
#include "x11_requests.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

using namespace cocos2d;

namespace {

// Records each lifecycle callback in calls so the tests can check their order. The launch result
// comes from onLaunch; with none set it is false.
class ScriptedApp : public Application {
public:
    std::vector<std::string> calls;
    std::function<bool()> onLaunch;

    void initGLContextAttrs() override {
        calls.push_back("attrs");
        GLContextAttrs attrs;
        // Default attributes, set before any window is made.
        GLView::setGLContextAttrs(attrs);
    }
    bool applicationDidFinishLaunching() override {
        calls.push_back("launch");
        return onLaunch ? onLaunch() : false;
    }
    void applicationDidEnterBackground() override { calls.push_back("background"); }
    void applicationWillEnterForeground() override { calls.push_back("foreground"); }
};

class ApplicationTest : public ::testing::Test {
protected:
    // Detaches the view and purges the Director, so the next test starts with no window.
    void TearDown() override {
        Director::getInstance()->setOpenGLView(nullptr);
        Director::getInstance()->purge();
    }
};

TEST_F(ApplicationTest, AFailedLaunchEndsRunBeforeAnyFrame) {
    ScriptedApp app;
    EXPECT_EQ(Application::getInstance(), &app);
    unsigned int frames = Director::getInstance()->getTotalFrames();
    // A false launch makes run return non-zero, after attrs and launch only and with the frame
    // count unchanged.
    EXPECT_NE(app.run(), 0);
    EXPECT_EQ(app.calls, (std::vector<std::string>{"attrs", "launch"}));
    EXPECT_EQ(Director::getInstance()->getTotalFrames(), frames);
}

TEST_F(ApplicationTest, APostedMessageReachesTheFilterBeforeTheFirstFrameAndCanEndTheLoop) {
    ScriptedApp app;
    std::vector<std::string> seen;
    unsigned int framesAtDelivery = 0;
    unsigned int framesAtStart = Director::getInstance()->getTotalFrames();
    // The launch makes the window, installs the filter and posts an event; returning true lets run
    // enter its loop.
    app.onLaunch = [&] {
        GLViewImpl* view = GLViewImpl::createWithRect("app", Rect(0, 0, 200, 100), 1.0f);
        if (!view) return false;
        Director::getInstance()->setOpenGLView(view);
        view->setNativeEventFilter([&](NativeEvent& e) {
            // Only the Private event is recorded; returning false leaves the other events to the
            // engine.
            if (e.kind != NativeEvent::Kind::Private) return false;
            seen.push_back(std::to_string(e.id) + ":" + e.text);
            framesAtDelivery = Director::getInstance()->getTotalFrames();
            // Ending here makes run return 0; the frame count taken just before shows that no
            // frame was drawn yet.
            Director::getInstance()->end();
            return true;
        });
        // Posted from another thread and joined, so the event is queued before the launch returns.
        std::thread([view] { view->postNativeEvent(1124, "from a worker"); }).join();
        return true;
    };
    EXPECT_EQ(app.run(), 0);
    EXPECT_EQ(seen, std::vector<std::string>{"1124:from a worker"});
    EXPECT_EQ(framesAtDelivery, framesAtStart);
    EXPECT_TRUE(Director::getInstance()->isEnded());
}

TEST_F(ApplicationTest, TheLeftButtonIsTouchZeroAtTheFilteredPositionAndOtherButtonsOnlyMouseEvents) {
    GLViewImpl* view = GLViewImpl::createWithRect("input", Rect(0, 0, 400, 200), 2.0f);
    ASSERT_NE(view, nullptr);
    Director::getInstance()->setOpenGLView(view);
    view->setDesignResolutionSize(200.0f, 100.0f, ResolutionPolicy::EXACT_FIT);  // scale 2, window 800 × 400

    // The filter shifts every move and press 40 pixels right (each event starts from the raw position, so the
    // shift applies once) and swallows the middle button.
    view->setNativeEventFilter([](NativeEvent& e) {
        // X button 2, the middle one, is swallowed. Button 3 still arrives and is reported as
        // mouse button 1.
        if (e.kind == NativeEvent::Kind::MouseDown && e.button == 2) return true;
        if (e.kind == NativeEvent::Kind::MouseDown || e.kind == NativeEvent::Kind::MouseMove) e.x += 40.0f;
        return false;
    });
    std::vector<std::string> touches, mice;
    auto* touch = EventListenerTouchOneByOne::create();
    touch->onTouchBegan = [&](Touch* t, Event*) {
        touches.push_back("began " + std::to_string(t->getID()) + " " +
                          std::to_string(static_cast<int>(t->getLocationInView().x)) + "," +
                          std::to_string(static_cast<int>(t->getLocationInView().y)));
        return true;
    };
    touch->onTouchEnded = [&](Touch* t, Event*) { touches.push_back("ended " + std::to_string(t->getID())); };
    auto* mouse = EventListenerMouse::create();
    mouse->onMouseDown = [&](EventMouse* m) {
        mice.push_back("down " + std::to_string(static_cast<int>(m->getMouseButton())) + " " +
                       std::to_string(static_cast<int>(m->getCursorX())) + "," +
                       std::to_string(static_cast<int>(m->getCursorY())));
    };
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    dispatcher->addEventListenerWithFixedPriority(touch, -1);
    // Fixed priorities −1 and −2 put both listeners on the dispatcher without a node.
    dispatcher->addEventListenerWithFixedPriority(mouse, -2);

    const unsigned long window = view->getX11Window();
    ASSERT_TRUE(x11test::sendPointerMove(window, 100, 60));
    ASSERT_TRUE(x11test::sendButton(window, 1, true, 100, 60));
    ASSERT_TRUE(x11test::sendButton(window, 1, false, 100, 60));
    ASSERT_TRUE(x11test::sendButton(window, 2, true, 100, 60));
    ASSERT_TRUE(x11test::sendButton(window, 3, true, 100, 60));
    // Two mouse downs are awaited, the left and the right, since the middle never arrives.
    EXPECT_TRUE(pumpUntil(view, [&] { return mice.size() >= 2; }));
    dispatcher->removeEventListener(touch);
    dispatcher->removeEventListener(mouse);

    // (100 + 40, 60) pixels ÷ zoom 2 ÷ scale 2 = (35, 15), y down; the mouse event is y up: 100 - 15 = 85.
    EXPECT_EQ(touches, (std::vector<std::string>{"began 0 35,15", "ended 0"}));
    // Only presses are recorded, so the left release shows up in touches alone. Both downs carry
    // the same shifted, y-up position.
    EXPECT_EQ(mice, (std::vector<std::string>{"down 0 35,85", "down 1 35,85"}));
}

}  // namespace

namespace {

// Collects inserted text and writes each backspace as <BS>, so typed shows the order of both.
class TextReceiver : public IMEDelegate {
public:
    void insertText(const char* text, size_t len) override { typed.append(text, len); }
    void deleteBackward() override { typed += "<BS>"; }
    std::string typed;
};

TEST_F(ApplicationTest, KeysGoThroughTheFilterToKeyboardListenersAndTextToTheReceiver) {
    GLViewImpl* view = GLViewImpl::createWithRect("keys", Rect(0, 0, 200, 100), 1.0f);
    ASSERT_NE(view, nullptr);
    Director::getInstance()->setOpenGLView(view);

    std::vector<std::string> filtered, pressed;
    view->setNativeEventFilter([&](NativeEvent& e) {
        if (e.kind == NativeEvent::Kind::KeyDown || e.kind == NativeEvent::Kind::KeyUp) {
            filtered.push_back((e.kind == NativeEvent::Kind::KeyDown ? "down " : "up ") +
                               std::to_string(e.keyCode));
            // Returning true for F11 keeps it from the keyboard listeners and the text receiver.
            // The other keys pass on.
            return e.keyCode == static_cast<int>(KeyCode::KEY_F11);  // the shell keeps F11 for itself
        }
        return false;
    });
    auto* keyboard = EventListenerKeyboard::create();
    keyboard->onKeyPressed = [&](EventKeyboard::KeyCode code, Event*) {
        pressed.push_back("pressed " + std::to_string(static_cast<int>(code)));
    };
    keyboard->onKeyReleased = [&](EventKeyboard::KeyCode code, Event*) {
        pressed.push_back("released " + std::to_string(static_cast<int>(code)));
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(keyboard, -1);
    TextReceiver receiver;
    // Attaching makes this receiver the one the window's typed text goes to.
    receiver.attachWithIME();

    const unsigned long window = view->getX11Window();
    // Every key is released again: GLFW releases keys still held when the window loses focus, which windows
    // of tests running beside this one can cause at any moment.
    ASSERT_TRUE(x11test::sendKey(window, "F11", true));
    ASSERT_TRUE(x11test::sendKey(window, "F11", false));
    ASSERT_TRUE(x11test::sendKey(window, "a", true));
    ASSERT_TRUE(x11test::sendKey(window, "a", false));
    ASSERT_TRUE(x11test::sendKey(window, "BackSpace", true));
    ASSERT_TRUE(x11test::sendKey(window, "BackSpace", false));
    // All six key events must pass the filter, F11 included, before the results are compared.
    EXPECT_TRUE(pumpUntil(view, [&] { return filtered.size() >= 6; }));
    Director::getInstance()->getEventDispatcher()->removeEventListener(keyboard);
    receiver.detachWithIME();

    const int f11 = static_cast<int>(KeyCode::KEY_F11), a = static_cast<int>(KeyCode::KEY_A),
              bs = static_cast<int>(KeyCode::KEY_BACKSPACE);
    EXPECT_EQ(a, 124);
    EXPECT_EQ(filtered, (std::vector<std::string>{"down " + std::to_string(f11), "up " + std::to_string(f11),
                                                  "down " + std::to_string(a), "up " + std::to_string(a),
                                                  "down " + std::to_string(bs), "up " + std::to_string(bs)}));
    EXPECT_EQ(pressed,
              (std::vector<std::string>{"pressed " + std::to_string(a), "released " + std::to_string(a),
                                        "pressed " + std::to_string(bs), "released " + std::to_string(bs)}));
    // Only a and the backspace reach the receiver; F11 was swallowed.
    EXPECT_EQ(receiver.typed, "a<BS>");
}

}  // namespace

namespace {

TEST_F(ApplicationTest, LanguageIsChineseUnlessTheVariableTheApplicationNamedSaysOtherwise) {
    ScriptedApp app;
    struct Row {
        const char* env;  // null: unset
        LanguageType type;
        const char* code;
    };
    // As the rows show, a code followed by the end, an underscore or a hyphen counts, in either
    // case. An unknown code (xx), one letter (e) or a longer word (english) falls back to Chinese.
    const Row rows[] = {
        {nullptr, LanguageType::CHINESE, "zh"},   {"en_US.UTF-8", LanguageType::ENGLISH, "en"},
        {"FR", LanguageType::FRENCH, "fr"},       {"ja-JP", LanguageType::JAPANESE, "ja"},
        {"xx", LanguageType::CHINESE, "zh"},      {"e", LanguageType::CHINESE, "zh"},
        {"english", LanguageType::CHINESE, "zh"},
    };
    // The engine reads no variable of its own: before the application names one, the language is Chinese.
    const char* variable = "TEST_APP_LANGUAGE";
    ::setenv(variable, "en", 1);
    // An empty name reads no variable, so even with en set the answer is Chinese.
    Application::setLanguageVariable("");
    EXPECT_EQ(app.getCurrentLanguage(), LanguageType::CHINESE);

    Application::setLanguageVariable(variable);
    for (const Row& row : rows) {
        if (row.env)
            ::setenv(variable, row.env, 1);
        else
            ::unsetenv(variable);
        EXPECT_EQ(app.getCurrentLanguage(), row.type) << (row.env ? row.env : "(unset)");
        EXPECT_STREQ(app.getCurrentLanguageCode(), row.code) << (row.env ? row.env : "(unset)");
    }
    ::unsetenv(variable);
    // Cleared again so later tests see no named variable.
    Application::setLanguageVariable("");
    // The scripts take the desktop path for the Windows value.
    EXPECT_EQ(static_cast<int>(app.getTargetPlatform()), 0);
}

}  // namespace

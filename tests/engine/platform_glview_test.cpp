// The window-independent view: design resolution, touch tracking, the native event filter and posted events.
#include "base/Director.h"
#include "base/EventDispatcher.h"
#include "base/EventListenerTouch.h"
#include "base/Touch.h"
#include "platform/GLView.h"
#include "platform/IMEDelegate.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

using namespace cocos2d;

namespace {

// Each ViewHolder owns one new GLView and releases it when it leaves scope, so every test, and
// every pass of a loop, starts with no frame, design size or touches.
struct ViewHolder {
    GLView* view = new GLView();
    ~ViewHolder() { view->release(); }
};

TEST(GLViewTest, DesignResolutionScalesByPolicy) {
    // One expected outcome per policy for a 1280 × 720 frame and a 960 × 640 design. For
    // FIXED_HEIGHT, for example, both scales are 720 / 640 = 1.125, and the visible width is 1280
    // / 1.125 ≈ 1137.8 while the height stays 640.
    struct Row {
        ResolutionPolicy policy;
        float scaleX, scaleY, visibleW, visibleH;
    };
    // Frame 1280 × 720, design 960 × 640.
    const Row rows[] = {
        {ResolutionPolicy::EXACT_FIT, 1280.0f / 960.0f, 720.0f / 640.0f, 960.0f, 640.0f},
        {ResolutionPolicy::FIXED_HEIGHT, 720.0f / 640.0f, 720.0f / 640.0f, 1280.0f / (720.0f / 640.0f),
         640.0f},
        {ResolutionPolicy::SHOW_ALL, 1280.0f / 960.0f, 720.0f / 640.0f, 960.0f, 640.0f},
        {ResolutionPolicy::NO_BORDER, 1280.0f / 960.0f, 720.0f / 640.0f, 960.0f, 640.0f},
    };
    for (const Row& row : rows) {
        ViewHolder h;
        h.view->setFrameSize(1280.0f, 720.0f);
        // The frame is set before the design size, so the scale is worked out against the 1280 ×
        // 720 frame.
        h.view->setDesignResolutionSize(960.0f, 640.0f, row.policy);
        // This labels any failure with the policy's integer value, so the failing row in the loop
        // can be identified.
        SCOPED_TRACE(static_cast<int>(row.policy));
        EXPECT_FLOAT_EQ(h.view->getScaleX(), row.scaleX);
        EXPECT_FLOAT_EQ(h.view->getScaleY(), row.scaleY);
        EXPECT_FLOAT_EQ(h.view->getVisibleSize().width, row.visibleW);
        EXPECT_FLOAT_EQ(h.view->getVisibleSize().height, row.visibleH);
        EXPECT_EQ(h.view->getVisibleRect().origin, Vec2(0.0f, 0.0f));
    }
}

TEST(GLViewTest, FrameChangesRecomputeTheDesignScale) {
    ViewHolder h;
    h.view->setFrameSize(960.0f, 640.0f);
    // No design size has been set yet, so the view reports the frame size as its design size.
    EXPECT_EQ(h.view->getDesignResolutionSize(), Size(960.0f, 640.0f));  // frame points until a design is set
    h.view->setDesignResolutionSize(480.0f, 320.0f, ResolutionPolicy::EXACT_FIT);
    // Under EXACT_FIT the frame width 960 over the design width 480 gives a scale of 2.
    EXPECT_FLOAT_EQ(h.view->getScaleX(), 2.0f);
    h.view->setFrameSize(1440.0f, 640.0f);
    // The 480 × 320 design is kept and the scale is worked out again from the new frame: 1440 /
    // 480 = 3 across and 640 / 320 = 2 down.
    EXPECT_FLOAT_EQ(h.view->getScaleX(), 3.0f);
    EXPECT_FLOAT_EQ(h.view->getScaleY(), 2.0f);
    // A negative or zero side leaves the old frame size in place.
    h.view->setFrameSize(-1.0f, 0.0f);  // ignored
    EXPECT_EQ(h.view->getFrameSize(), Size(1440.0f, 640.0f));
}

TEST(GLViewTest, TouchesAreTrackedInDesignUnitsUntilTheyEnd) {
    ViewHolder h;
    h.view->setFrameSize(960.0f, 640.0f);
    h.view->setDesignResolutionSize(480.0f, 320.0f, ResolutionPolicy::EXACT_FIT);
    intptr_t ids[] = {100, 200};
    float xs[] = {100.0f, 300.0f}, ys[] = {40.0f, 60.0f};
    // Frame points are divided by the scale of 2, so the finger at (100, 40) lands at (50, 20) in
    // design units.
    h.view->handleTouchesBegin(2, ids, xs, ys);
    std::vector<Touch*> all = h.view->getAllTouches();
    ASSERT_EQ(all.size(), 2u);
    // The platform ids 100 and 200 are not used as touch ids; the view numbers touches itself,
    // starting from 0 in arrival order.
    EXPECT_EQ(all[0]->getID(), 0);  // the first finger is touch 0
    EXPECT_EQ(all[0]->getLocationInView(), Vec2(50.0f, 20.0f));
    EXPECT_EQ(all[1]->getID(), 1);

    float mx[] = {120.0f}, my[] = {80.0f};
    // With a count of 1, only ids[0] (100) moves, to (120, 80) in frame points, which is (60, 40)
    // in design units.
    h.view->handleTouchesMove(1, ids, mx, my);
    // The pointers in `all` were taken before the move, so this checks that the same Touch object
    // is updated in place and that it keeps its last position as the previous one.
    EXPECT_EQ(all[0]->getLocationInView(), Vec2(60.0f, 40.0f));
    EXPECT_EQ(all[0]->getPreviousLocationInView(), Vec2(50.0f, 20.0f));

    // Ending platform id 100 removes touch 0, while touch 1 keeps its id.
    h.view->handleTouchesEnd(1, ids, mx, my);
    all = h.view->getAllTouches();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0]->getID(), 1);

    intptr_t unknown[] = {999};
    h.view->handleTouchesMove(1, unknown, mx, my);  // never began: ignored
    // Platform id 100 had ended, so here it counts as a new finger. It gets the lowest free touch
    // id, 0, while touch 1 still holds 1.
    h.view->handleTouchesBegin(1, ids, xs, ys);     // a new finger takes the free slot 0
    all = h.view->getAllTouches();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->getID(), 0);
    intptr_t repeated[] = {100, 200, 100};  // a repeated id ends its touch once
    float rx[] = {1.0f, 2.0f, 3.0f}, ry[] = {1.0f, 2.0f, 3.0f};
    h.view->handleTouchesCancel(3, repeated, rx, ry);
    EXPECT_TRUE(h.view->getAllTouches().empty());
}

TEST(GLViewTest, TouchPhasesReachTheDirectorsListenersInDesignUnits) {
    ViewHolder h;
    h.view->setFrameSize(960.0f, 640.0f);
    h.view->setDesignResolutionSize(480.0f, 320.0f, ResolutionPolicy::EXACT_FIT);
    std::vector<std::string> seen;
    // A one-by-one listener receives moved and ended only for touches whose onTouchBegan returned
    // true.
    auto* listener = EventListenerTouchOneByOne::create();
    // Each record reads "phase id x,y", with the location in design units cut to whole numbers.
    auto record = [&](const char* phase, Touch* t) {
        seen.push_back(std::string(phase) + " " + std::to_string(t->getID()) + " " +
                       std::to_string(static_cast<int>(t->getLocationInView().x)) + "," +
                       std::to_string(static_cast<int>(t->getLocationInView().y)));
    };
    listener->onTouchBegan = [&](Touch* t, Event*) {
        record("began", t);
        return true;
    };
    listener->onTouchMoved = [&](Touch* t, Event*) { record("moved", t); };
    listener->onTouchEnded = [&](Touch* t, Event*) { record("ended", t); };
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    // The listener is registered on the Director's dispatcher, because the view's handle* calls
    // deliver touches through that dispatcher.
    dispatcher->addEventListenerWithFixedPriority(listener, -1);

    intptr_t id = 42;
    float x = 200.0f, y = 100.0f;
    // (200, 100) in frame points divided by the scale of 2 gives the "100,50" expected below.
    h.view->handleTouchesBegin(1, &id, &x, &y);
    x = 220.0f;
    h.view->handleTouchesMove(1, &id, &x, &y);
    h.view->handleTouchesEnd(1, &id, &x, &y);
    // The lambdas hold `seen` by reference, so the listener must be removed before `seen` goes out
    // of scope.
    dispatcher->removeEventListener(listener);

    // The move to x = 220 gives 110, and the end at the same point reports 110,50 again. Touch id
    // 0 is used throughout because the view is new.
    EXPECT_EQ(seen, (std::vector<std::string>{"began 0 100,50", "moved 0 110,50", "ended 0 110,50"}));
}

TEST(GLViewTest, PostedEventsReachTheFilterOnTheDrainingThreadInOrder) {
    ViewHolder h;
    std::vector<std::string> seen;
    std::thread::id filterThread;
    // The filter notes the thread it runs on and records only Private events, as "id:text".
    NativeEventFilter previous = h.view->setNativeEventFilter([&](NativeEvent& e) {
        filterThread = std::this_thread::get_id();
        if (e.kind == NativeEvent::Kind::Private) seen.push_back(std::to_string(e.id) + ":" + e.text);
        if (e.id == 1) h.view->postNativeEvent(3, "posted while draining");
        return true;
    });
    // No filter was set before, so the one returned is empty.
    EXPECT_FALSE(previous);

    // Posting from another thread only queues the events; the filter does not run on the worker.
    std::thread worker([&] {
        h.view->postNativeEvent(1, "one");
        h.view->postNativeEvent(2, "two");
    });
    worker.join();
    EXPECT_TRUE(seen.empty());  // nothing runs before the drain

    h.view->dispatchPostedNativeEvents();
    EXPECT_EQ(seen, (std::vector<std::string>{"1:one", "2:two"}));
    // The filter ran on the thread that called dispatchPostedNativeEvents, not on the thread that
    // posted the events.
    EXPECT_EQ(filterThread, std::this_thread::get_id());
    h.view->dispatchPostedNativeEvents();
    EXPECT_EQ(seen.back(), "3:posted while draining");

    // Setting null removes the filter and hands back the one that was in place.
    NativeEventFilter mine = h.view->setNativeEventFilter(nullptr);
    EXPECT_TRUE(static_cast<bool>(mine));
    NativeEvent e;
    // With no filter set, filterNativeEvent returns false for a default-constructed event.
    EXPECT_FALSE(h.view->filterNativeEvent(e));  // no filter: nothing is swallowed
}

TEST(GLViewTest, ClipboardKeepsTheLastTextWithoutAWindow) {
    ViewHolder h;
    // The text is stored in the view as given, including its non-ASCII UTF-8 bytes, with no window
    // needed.
    h.view->setClipboardText("剪贴板 text");
    EXPECT_EQ(h.view->getClipboardText(), "剪贴板 text");
}

// Every IME callback is appended to a single string, so both the content and the order of the
// calls can be checked.
class TextProbe : public IMEDelegate {
public:
    void insertText(const char* text, size_t len) override { received.append(text, len); }
    void deleteBackward() override { received += "<BS>"; }
    void didDetachWithIME() override { received += "<detached>"; }
    std::string received;
};

TEST(IMEDelegateTest, OnlyTheLastAttachedReceiverGetsText) {
    TextProbe first, second;
    first.attachWithIME();
    IMEDelegate::dispatchInsertText("a", 1);
    // Attaching the second receiver detaches the first, which appends "<detached>" to the first's
    // record.
    second.attachWithIME();
    // "é" takes two bytes in UTF-8, hence the length of 2.
    IMEDelegate::dispatchInsertText("é", 2);
    IMEDelegate::dispatchDeleteBackward();
    EXPECT_EQ(first.received, "a<detached>");
    EXPECT_EQ(second.received, "é<BS>");
    // The first receiver was already detached, so detaching it again returns false.
    EXPECT_FALSE(first.detachWithIME());
    EXPECT_TRUE(second.detachWithIME());
    // Once nothing is attached, dispatching text returns false.
    EXPECT_FALSE(IMEDelegate::dispatchInsertText("x", 1));
}

}  // namespace

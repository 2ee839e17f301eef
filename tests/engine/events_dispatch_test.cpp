// Event dispatcher: delivery order, changes during a dispatch, touch claiming and swallowing, listeners whose
// node goes away, touches and key codes.
#include "2d/Node.h"
#include "2d/Scene.h"
#include "base/Director.h"
#include "base/EventCustom.h"
#include "base/EventDispatcher.h"
#include "base/EventKeyboard.h"
#include "base/EventListenerCustom.h"
#include "base/EventListenerKeyboard.h"
#include "base/EventListenerTouch.h"
#include "base/EventTouch.h"
#include "base/Touch.h"
#include "scene_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace cocos2d;
namespace th = cocos2d::testhooks;

namespace {

// Each test runs a fresh scene, and trace records the callbacks in the order they fire.
class EventsTest : public scenetest::EngineFixture {
protected:
    Scene* scene = nullptr;
    // The dispatcher belongs to the Director singleton, so every test uses the same one and each
    // test's listeners stay registered with it.
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    std::vector<std::string> trace;

    void SetUp() override {
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
    }
    EventListenerCustom* custom(const std::string& tag) {
        // The tag is captured by value. trace is reached through this, so the listener must not
        // outlive the fixture.
        return EventListenerCustom::create("ping", [this, tag](EventCustom*) { trace.push_back(tag); });
    }
    Node* child(int z) {
        Node* n = Node::create();
        scene->addChild(n, z);
        return n;
    }
};

// Fixed priorities below 0 run first in ascending order, here -5 then -1. Scene-graph listeners
// follow, front-most first: front at z 1, back at z 0, then the scene itself ahead of under,
// because a negative z places a child behind its parent. Positive fixed priorities come last, and
// equal ones keep the order they were added in, as with 1a before 1b. The offstage node is not in
// the running scene, and priority 0 is refused, so neither appears in the trace.
TEST_F(EventsTest, OrderIsNegativeFixedThenFrontMostNodeThenPositiveFixed) {
    Node* back = child(0);
    Node* front = child(1);
    Node* under = child(-1);
    Node* offstage = Node::create();
    dispatcher->addEventListenerWithFixedPriority(custom("fixed+3"), 3);
    dispatcher->addEventListenerWithSceneGraphPriority(custom("back"), back);
    dispatcher->addEventListenerWithFixedPriority(custom("fixed-1"), -1);
    dispatcher->addEventListenerWithSceneGraphPriority(custom("scene"), scene);
    dispatcher->addEventListenerWithFixedPriority(custom("fixed+1a"), 1);
    dispatcher->addEventListenerWithSceneGraphPriority(custom("front"), front);
    dispatcher->addEventListenerWithFixedPriority(custom("fixed-5"), -5);
    dispatcher->addEventListenerWithSceneGraphPriority(custom("under"), under);
    dispatcher->addEventListenerWithFixedPriority(custom("fixed+1b"), 1);
    dispatcher->addEventListenerWithSceneGraphPriority(custom("offstage"), offstage);
    dispatcher->addEventListenerWithFixedPriority(custom("zero is refused"), 0);
    dispatcher->dispatchCustomEvent("ping");
    EXPECT_EQ(trace, std::vector<std::string>({"fixed-5", "fixed-1", "front", "back", "scene", "under",
                                               "fixed+1a", "fixed+1b", "fixed+3"}));
}

// A removal made inside a callback takes effect at once, so later, at priority 2, is skipped in
// the same dispatch. An addition waits until the dispatch is over, so added is heard only on the
// second ping. The final count of 1 is added alone, because first removed itself.
TEST_F(EventsTest, ChangesDuringADispatchApplyToRemovalsAtOnceAndToAdditionsAfterwards) {
    auto* later = custom("later");
    auto* added = custom("added");
    EventListenerCustom* first = nullptr;
    first = EventListenerCustom::create("ping", [&](EventCustom*) {
        trace.push_back("first");
        dispatcher->removeEventListener(later);
        dispatcher->removeEventListener(first);
        dispatcher->addEventListenerWithFixedPriority(added, 1);
    });
    dispatcher->addEventListenerWithFixedPriority(first, 1);
    dispatcher->addEventListenerWithFixedPriority(later, 2);
    // The extra retain keeps later alive once the dispatcher lets go. The drop by one after the
    // dispatch shows the dispatcher released its own reference.
    later->retain();
    unsigned int held = later->getReferenceCount();  // includes the dispatcher's reference
    dispatcher->dispatchCustomEvent("ping");
    EXPECT_EQ(trace, std::vector<std::string>({"first"}));
    EXPECT_EQ(later->getReferenceCount(), held - 1);
    later->release();
    dispatcher->dispatchCustomEvent("ping");
    EXPECT_EQ(trace, std::vector<std::string>({"first", "added"}));
    EXPECT_EQ(dispatcher->getListenerCount("ping"), 1u);
}

// The first press reaches keys, which records code 6 for KEY_BACK and stops propagation, so second
// misses it. Once keys is disabled, second hears KEY_MENU. Neither listener has a release
// callback, so the release adds nothing.
TEST_F(EventsTest, DisabledListenersAreSkippedAndStoppedEventsGoNoFurther) {
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [&](EventKeyboard::KeyCode code, Event* e) {
        trace.push_back("first " + std::to_string(static_cast<int>(code)));
        e->stopPropagation();
    };
    auto* second = EventListenerKeyboard::create();
    second->onKeyPressed = [&](EventKeyboard::KeyCode, Event*) { trace.push_back("second"); };
    dispatcher->addEventListenerWithFixedPriority(keys, 1);
    dispatcher->addEventListenerWithFixedPriority(second, 2);
    EventKeyboard press(EventKeyboard::KeyCode::KEY_BACK, true);
    dispatcher->dispatchEvent(&press);
    keys->setEnabled(false);
    EventKeyboard again(EventKeyboard::KeyCode::KEY_MENU, true);
    dispatcher->dispatchEvent(&again);
    EventKeyboard release(EventKeyboard::KeyCode::KEY_MENU, false);  // no release callbacks: nothing
    dispatcher->dispatchEvent(&release);
    EXPECT_EQ(trace, std::vector<std::string>({"first 6", "second"}));
}

// Each rig owns one touch with id 0 at view (10, 20), released in the destructor. Every send
// dispatches a single-touch event with that touch.
struct TouchRig {
    Touch* touch = new Touch();
    EventDispatcher* dispatcher;
    explicit TouchRig(EventDispatcher* d) : dispatcher(d) { touch->setTouchInfo(0, 10, 20); }
    ~TouchRig() { touch->release(); }
    void send(EventTouch::EventCode code) {
        EventTouch event;
        event.setEventCode(code);
        event.setTouches({touch});
        dispatcher->dispatchEvent(&event);
    }
};

// claim is the value onTouchBegan returns. trace is captured by reference, so it has to outlive
// the listener, which the fixture's member does.
EventListenerTouchOneByOne* oneByOne(std::vector<std::string>& trace, const std::string& tag, bool claim,
                                     bool swallow) {
    auto* l = EventListenerTouchOneByOne::create();
    l->setSwallowTouches(swallow);
    l->onTouchBegan = [&trace, tag, claim](Touch*, Event*) {
        trace.push_back(tag + " began");
        return claim;
    };
    l->onTouchMoved = [&trace, tag](Touch*, Event*) { trace.push_back(tag + " moved"); };
    l->onTouchEnded = [&trace, tag](Touch*, Event*) { trace.push_back(tag + " ended"); };
    return l;
}

// front at z 1 is asked before back at z 0. In the swallowing case front claims, and nobody else
// sees any phase. In the claim without swallowing, both front and back claim, so both get moves
// and ends, and the all-at-once listener sees every phase. When front does not claim, its swallow
// flag has no effect and only back and the all-at-once listener follow the touch.
TEST_F(EventsTest, ClaimedTouchGoesOnlyToItsClaimantAndASwallowingClaimHidesIt) {
    struct Case {
        const char* what;
        bool frontClaims, frontSwallows;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"swallowing claim", true, true, {"front began", "front moved", "front ended"}},
        {"claim without swallowing",
         true,
         false,
         {"front began", "back began", "all began", "front moved", "back moved", "all moved", "front ended",
          "back ended", "all ended"}},
        {"no claim",
         false,
         true,
         {"front began", "back began", "all began", "back moved", "all moved", "back ended", "all ended"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        trace.clear();
        // Each case starts with no listeners. The nodes child() made in earlier cases stay in the
        // scene but have no listeners.
        dispatcher->removeAllEventListeners();
        dispatcher->addEventListenerWithSceneGraphPriority(oneByOne(trace, "back", true, false), child(0));
        dispatcher->addEventListenerWithSceneGraphPriority(
            oneByOne(trace, "front", c.frontClaims, c.frontSwallows), child(1));
        auto* all = EventListenerTouchAllAtOnce::create();
        all->onTouchesBegan = [&](const std::vector<Touch*>& t, Event*) {
            trace.push_back("all began"), (void)t;
        };
        all->onTouchesMoved = [&](const std::vector<Touch*>&, Event*) { trace.push_back("all moved"); };
        all->onTouchesEnded = [&](const std::vector<Touch*>&, Event*) { trace.push_back("all ended"); };
        dispatcher->addEventListenerWithFixedPriority(all, 1);
        TouchRig rig(dispatcher);
        rig.send(EventTouch::EventCode::BEGAN);
        rig.send(EventTouch::EventCode::MOVED);
        rig.send(EventTouch::EventCode::ENDED);
        EXPECT_EQ(trace, c.expected);
    }
}

// The node's only reference is the scene's, so removing it inside onTouchBegan destroys it. Its
// listener goes with it: ended never arrives, and no one-by-one listener remains. A fixed-priority
// listener given an owner node, through the third argument, is removed when that owner leaves.
TEST_F(EventsTest, ACallbackThatDestroysItsOwnNodeEndsThatNodesListening) {
    Node* node = child(0);  // only the scene holds it
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&, node](Touch*, Event*) {
        trace.push_back("began");
        node->removeFromParent();  // the node dies here
        return true;
    };
    l->onTouchEnded = [&](Touch*, Event*) { trace.push_back("ended"); };
    dispatcher->addEventListenerWithSceneGraphPriority(l, node);
    auto* keyListener = EventListenerKeyboard::create();
    keyListener->onKeyPressed = [&](EventKeyboard::KeyCode, Event*) { trace.push_back("key"); };
    Node* owner = child(0);
    dispatcher->addEventListenerWithFixedPriority(keyListener, -1, owner);
    // Draining drops the pool's references from create, so removeFromParent is what deletes each
    // node.
    th::drainPool();  // from here the scene holds the nodes alone

    TouchRig rig(dispatcher);
    rig.send(EventTouch::EventCode::BEGAN);
    rig.send(EventTouch::EventCode::ENDED);
    EXPECT_EQ(trace, std::vector<std::string>({"began"}));
    EXPECT_EQ(dispatcher->getListenerCount(EventListenerTouchOneByOne::LISTENER_ID), 0u);

    owner->removeFromParent();  // the fixed listener it owns goes with it
    EventKeyboard press(EventKeyboard::KeyCode::KEY_A, true);
    dispatcher->dispatchEvent(&press);
    EXPECT_EQ(dispatcher->getListenerCount(EventListenerKeyboard::LISTENER_ID), 0u);
    // The key press reaches nobody, so the trace still holds only "began".
    EXPECT_EQ(trace.size(), 1u);
}

// A scene-graph listener stays silent until its node enters the running scene, and it falls silent
// again once the node leaves. The retain keeps the node alive after removeFromParent until the
// release at the end.
TEST_F(EventsTest, ListenersOfANodeOffStageHearNothingUntilItEnters) {
    Node* node = Node::create();
    node->retain();
    dispatcher->addEventListenerWithSceneGraphPriority(custom("node"), node);
    dispatcher->dispatchCustomEvent("ping");
    scene->addChild(node);
    dispatcher->dispatchCustomEvent("ping");
    node->removeFromParent();
    dispatcher->dispatchCustomEvent("ping");
    EXPECT_EQ(trace, std::vector<std::string>({"node"}));
    node->release();
}

// The first setTouchInfo sets the start point, and the second moves the first position into
// previous. getLocation flips y against the visible height h, giving (15, h − 50). The delta is
// current minus previous in those flipped coordinates: (15 − 10, (h − 50) − (h − 40)) = (5, −10).
TEST(Touch, LocationsFlipToYUpAndRememberStartAndPrevious) {
    Touch* t = new Touch();
    t->setTouchInfo(3, 10, 40);
    t->setTouchInfo(3, 15, 50);
    EXPECT_EQ(t->getID(), 3);
    EXPECT_EQ(t->getLocationInView(), Vec2(15, 50));
    EXPECT_EQ(t->getStartLocationInView(), Vec2(10, 40));
    EXPECT_EQ(t->getPreviousLocationInView(), Vec2(10, 40));
    float height = Director::getInstance()->getVisibleSize().height;
    EXPECT_EQ(t->getLocation(), Vec2(15, height - 50));
    EXPECT_EQ(t->getDelta(), Vec2(5, -10));
    t->release();
}

// ESCAPE and BACK share the number 6. F1 to F12 must be consecutive, so their difference is 11.
TEST(KeyCode, ScriptVisibleNumbersHold) {
    struct Row {
        EventKeyboard::KeyCode code;
        int number;
    };
    const Row rows[] = {
        {EventKeyboard::KeyCode::KEY_ESCAPE, 6}, {EventKeyboard::KeyCode::KEY_BACK, 6},
        {EventKeyboard::KeyCode::KEY_MENU, 18},  {EventKeyboard::KeyCode::KEY_A, 124},
        {EventKeyboard::KeyCode::KEY_C, 126},    {EventKeyboard::KeyCode::KEY_D, 127},
        {EventKeyboard::KeyCode::KEY_V, 145},    {EventKeyboard::KeyCode::KEY_Z, 149},
    };
    for (const auto& r : rows)
        EXPECT_EQ(static_cast<int>(r.code), r.number);
    EXPECT_EQ(
        static_cast<int>(EventKeyboard::KeyCode::KEY_F12) - static_cast<int>(EventKeyboard::KeyCode::KEY_F1),
        11);
}

}  // namespace

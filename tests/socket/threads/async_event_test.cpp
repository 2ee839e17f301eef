// The event hand-over queue and the cross-thread notification queue, frame by frame.
#include "MTNotificationQueue.h"
#include "Socket/AsyncEvent.h"

#include "FramePump.h"
#include "TestHooks.h"
#include "base/NotificationCenter.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

// One callback call as recorded: the event kind, whether the data pointer was null, the size and
// the tag.
struct Seen {
    std::uint16_t kind;
    bool nullData;
    std::uint16_t size;
    std::uint32_t tag;
};

class AsyncEventTest : public ::testing::Test {
protected:
    void SetUp() override {
        queue = new CAsyncEvent();
        // The callback only appends, so each test can check the order and count of deliveries
        // after stepping frames.
        queue->SetEventCallBack([this](std::uint16_t k, const void* d, std::uint16_t n, std::uint32_t t) {
            seen.push_back({k, d == nullptr, n, t});
        });
    }
    // The queue is released rather than deleted, matching its reference-counted ownership.
    void TearDown() override { queue->release(); }

    CAsyncEvent* queue = nullptr;
    std::vector<Seen> seen;
};

// A frame delivers at most 20 events: 25 posts take two frames, 20 and then 5, still in posting
// order.
TEST_F(AsyncEventTest, TwentyFiveEventsArriveTwentyThenFiveInPostingOrder) {
    queue->Start();
    for (std::uint16_t i = 0; i < 25; ++i)
        ASSERT_TRUE(queue->PostAsyncEvent(i, &i, sizeof i, 7));
    cocos2d::testhooks::stepFrame();
    ASSERT_EQ(seen.size(), 20u);
    cocos2d::testhooks::stepFrame();
    ASSERT_EQ(seen.size(), 25u);
    for (std::uint16_t i = 0; i < 25; ++i) {
        EXPECT_EQ(seen[i].kind, i);
        EXPECT_EQ(seen[i].tag, 7u);
    }
}

// 500 waiting events fill the queue and the 501st is refused. A frame drains 20, which makes room
// for exactly 20 more posts.
TEST_F(AsyncEventTest, FiveHundredWaitingWithoutFreeBuffersRefusesUntilADrain) {
    queue->Start();
    for (int i = 0; i < 500; ++i)
        ASSERT_TRUE(queue->PostAsyncEvent(1, nullptr, 0));
    EXPECT_FALSE(queue->PostAsyncEvent(1, nullptr, 0));
    cocos2d::testhooks::stepFrame();
    for (int i = 0; i < 20; ++i)
        EXPECT_TRUE(queue->PostAsyncEvent(1, nullptr, 0));
    EXPECT_FALSE(queue->PostAsyncEvent(1, nullptr, 0));
}

// Posting before Start is refused. A payload of exactly EVENT_DATA_LEN bytes is accepted and one
// more byte is refused, so only two of the three started posts are delivered.
TEST_F(AsyncEventTest, EmptyEventsCarryNullAndOversizeOrStoppedPostsAreRefused) {
    std::vector<std::uint8_t> big(tagAsyncEvent::EVENT_DATA_LEN + 1);
    EXPECT_FALSE(queue->PostAsyncEvent(1, nullptr, 0));  // not started
    queue->Start();
    EXPECT_TRUE(queue->PostAsyncEvent(2, nullptr, 0));
    EXPECT_TRUE(queue->PostAsyncEvent(3, big.data(), tagAsyncEvent::EVENT_DATA_LEN));
    EXPECT_FALSE(queue->PostAsyncEvent(4, big.data(), static_cast<std::uint16_t>(big.size())));
    cocos2d::testhooks::stepFrame();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_TRUE(seen[0].nullData);
    EXPECT_EQ(seen[1].size, tagAsyncEvent::EVENT_DATA_LEN);
    queue->PostAsyncEvent(5, nullptr, 0);
    queue->Stop();  // drops what waits
    EXPECT_FALSE(queue->PostAsyncEvent(6, nullptr, 0));
    cocos2d::testhooks::stepFrame();
    // The event posted just before Stop was dropped, so the count stays at the two delivered
    // earlier.
    EXPECT_EQ(seen.size(), 2u);
}

// The callback stops the queue on the first event, yet all three events taken into that frame's
// batch are still handed over.
TEST_F(AsyncEventTest, ABatchIsDeliveredEvenWhenTheCallbackStopsTheQueue) {
    queue->SetEventCallBack([this](std::uint16_t k, const void* d, std::uint16_t n, std::uint32_t t) {
        seen.push_back({k, d == nullptr, n, t});
        queue->Stop();
    });
    queue->Start();
    for (std::uint16_t i = 0; i < 3; ++i)
        queue->PostAsyncEvent(i, nullptr, 0);
    cocos2d::testhooks::stepFrame();
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(AsyncEventTest, PostsFromAnotherThreadArriveInOrder) {
    queue->Start();
    std::thread poster([this] {
        for (std::uint16_t i = 0; i < 200; ++i) {
            // A refused post (queue full) is retried after yielding, so all 200 are eventually
            // accepted while the main thread drains.
            while (!queue->PostAsyncEvent(i, &i, sizeof i))
                std::this_thread::yield();
        }
    });
    // pumpUntil steps frames, and delivery happens inside those frames, until all 200 events are
    // seen.
    pumpUntil([&] { return seen.size() >= 200; });
    poster.join();
    ASSERT_EQ(seen.size(), 200u);
    for (std::uint16_t i = 0; i < 200; ++i)
        EXPECT_EQ(seen[i].kind, i);
}

// Observer of the notification centre for the cross-thread queue's tests.
class Observer : public cocos2d::Ref {
public:
    // Records each delivered object. When `repost` is set, it posts once from inside the delivery,
    // to show that such a post waits for the next drain.
    void onNote(cocos2d::Ref* object) {
        got.push_back(object);
        if (repost) {
            repost = false;
            MTNotificationQueue::getInstance()->postNotification("mtq.test", nullptr);
        }
    }
    std::vector<cocos2d::Ref*> got;
    bool repost = false;
};

TEST(MTNotificationQueue, DeliversInPostingOrderAndLeavesLaterPostsForTheNextDrain) {
    auto* center = cocos2d::__NotificationCenter::getInstance();
    auto* observer = new Observer();
    center->addObserver(observer, CC_CALLFUNCO_SELECTOR(Observer::onNote), "mtq.test", nullptr);
    auto* queue = MTNotificationQueue::getInstance();
    // getInstance hands back the same queue each time.
    EXPECT_EQ(queue, MTNotificationQueue::getInstance());

    queue->dispatchNotifications(0);  // empty: nothing
    EXPECT_TRUE(observer->got.empty());

    auto* a = new Observer();
    auto* b = new Observer();
    std::thread poster([&] {
        queue->postNotification("mtq.test", a);
        queue->postNotification("mtq.test", b);
        queue->postNotification("mtq.test", nullptr);
    });
    poster.join();
    // The repost happens during the coming drain; that drain still delivers only the three posts
    // made before it.
    observer->repost = true;
    queue->dispatchNotifications(0);
    ASSERT_EQ(observer->got.size(), 3u);
    EXPECT_EQ(observer->got[0], a);
    EXPECT_EQ(observer->got[1], b);
    EXPECT_EQ(observer->got[2], nullptr);
    queue->dispatchNotifications(0);  // the observer's own post
    EXPECT_EQ(observer->got.size(), 4u);

    // The observer is removed before its release, so the centre holds no entry for a freed object.
    center->removeAllObservers(observer);
    observer->release();
    a->release();
    b->release();
}

}  // namespace

// Slow work off the main thread: results come back on the main thread in order, and a queue that goes stops
// its running job and hands nothing back afterwards.
#include "base/WorkerQueue.h"

#include "FramePump.h"
#include "TestHooks.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

using namespace cocos2d;

namespace {

TEST(WorkerQueue, ResultsComeBackOnTheMainThreadInOrder) {
    WorkerQueue queue;
    std::vector<int> results;
    std::vector<bool> onMain;
    const auto main = std::this_thread::get_id();
    for (int i = 0; i < 5; ++i)
        queue.post([&, i](const std::atomic<bool>&) {
            const bool off = std::this_thread::get_id() != main;
            return std::function<void()>([&, i, off] {
                results.push_back(off ? i : -1);
                onMain.push_back(std::this_thread::get_id() == main);
            });
        });
    EXPECT_TRUE(results.empty()) << "never inside post";
    ASSERT_TRUE(pumpUntil([&] { return results.size() == 5; }));
    EXPECT_EQ(results, (std::vector<int>{0, 1, 2, 3, 4})) << "-1: a job ran on the main thread";
    EXPECT_EQ(onMain, std::vector<bool>(5, true));
}

TEST(WorkerQueue, AQueueThatGoesStopsItsJobAndHandsNothingBack) {
    auto queue = std::make_unique<WorkerQueue>();
    std::atomic<bool> started{false}, sawCancel{false};
    bool handedBack = false;
    queue->post([&](const std::atomic<bool>& cancelled) {
        started = true;
        while (!cancelled.load())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        sawCancel = true;
        return std::function<void()>([&] { handedBack = true; });
    });
    // Queued behind the running one: never starts.
    queue->post([&](const std::atomic<bool>&) { return std::function<void()>([&] { handedBack = true; }); });
    ASSERT_TRUE(waitUntil([&] { return started.load(); }));
    queue.reset();  // returns once the running job saw the cancel
    EXPECT_TRUE(sawCancel);
    pumpFor(0.2);
    EXPECT_FALSE(handedBack);
}

TEST(WorkerQueue, AResultMayDestroyTheQueue) {
    auto queue = std::make_unique<WorkerQueue>();
    int later = 0;
    queue->post([&](const std::atomic<bool>&) { return std::function<void()>([&] { queue.reset(); }); });
    queue->post([&](const std::atomic<bool>&) { return std::function<void()>([&] { ++later; }); });
    ASSERT_TRUE(pumpUntil([&] { return !queue; }));
    pumpFor(0.2);
    EXPECT_EQ(later, 0) << "nothing after the queue went";
}

}  // namespace

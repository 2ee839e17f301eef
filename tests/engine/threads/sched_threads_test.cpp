// Work handed to the main thread: every call once, in order per thread, and nothing queued during a drain
// runs in it.
#include "base/Scheduler.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using namespace cocos2d;

TEST(SchedulerCrossThread, EveryCallFromEightThreadsArrivesOnceAndInOrderPerThread) {
    Scheduler* sched = new Scheduler();
    constexpr int kThreads = 8, kPerThread = 2000;
    std::vector<std::vector<int>> received(kThreads);
    std::atomic<int> started{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            // Start barrier: each thread spins until all eight have started, so their posts
            // overlap instead of running one after another.
            ++started;
            while (started.load() < kThreads)
                std::this_thread::yield();
            for (int i = 0; i < kPerThread; ++i)
                sched->performFunctionInCocosThread([&received, t, i] { received[t].push_back(i); });
        });
    }
    // Drain while the threads post; bounded by a frame count, not by time.
    size_t total = 0;
    // Ends when all 8 × 2000 = 16000 calls have run, or after a million frames if some never
    // arrive.
    for (int frame = 0; frame < 1000000 && total < size_t(kThreads) * kPerThread; ++frame) {
        sched->update(1.0f / 60);
        total = 0;
        for (auto& r : received)
            total += r.size();
    }
    for (auto& th : threads)
        th.join();
    // One more frame after join runs anything still queued if the loop stopped on its frame cap.
    sched->update(1.0f / 60);
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(received[t].size(), size_t(kPerThread)) << "thread " << t;
        for (int i = 0; i < kPerThread; ++i)
            ASSERT_EQ(received[t][i], i) << "thread " << t;
    }
    EXPECT_EQ(sched->getQueuedFunctionCount(), 0u);
    sched->release();
}

TEST(SchedulerCrossThread, WorkQueuedWhileTheQueueDrainsWaitsForTheNextFrame) {
    Scheduler* sched = new Scheduler();
    std::vector<int> order;
    sched->performFunctionInCocosThread([&] {
        order.push_back(1);
        // Posted from inside a call the drain is running; the count of 1 checked below shows it
        // was queued for the next frame.
        sched->performFunctionInCocosThread([&] { order.push_back(2); });
    });
    sched->update(0.1f);
    EXPECT_EQ(order, std::vector<int>({1}));
    EXPECT_EQ(sched->getQueuedFunctionCount(), 1u);
    sched->update(0.1f);
    EXPECT_EQ(order, std::vector<int>({1, 2}));
    sched->release();
}

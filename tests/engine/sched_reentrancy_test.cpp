// Scheduler: callbacks that change the schedule while it runs, priorities, targets that die, script entries.
#include "base/Scheduler.h"
#include "scene_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace cocos2d;

namespace {

// A Ref so it can be a selector target; both selectors bump ticks, and tick also writes to trace
// when one is set.
struct Target : Ref {
    std::vector<std::string>* trace = nullptr;
    int ticks = 0;
    void tick(float) {
        ++ticks;
        if (trace) trace->push_back("tick");
    }
    void other(float) { ++ticks; }
};

// Not a Ref: scheduleUpdate calls its update, which pushes its name, so trace shows the order of
// updates.
struct Updater {
    std::vector<std::string>* trace;
    std::string name;
    void update(float) { trace->push_back(name); }
};

class SchedulerTest : public scenetest::EngineFixture {
protected:
    // Each test gets its own scheduler, apart from the Director's, along with one target.
    Scheduler* sched = new Scheduler();
    Target* target = new Target();
    int key = 0;  // a plain address to key timers on
    // Target and scheduler are released before the base TearDown resets the Director and the
    // script engine.
    void TearDown() override {
        target->release();
        sched->release();
        EngineFixture::TearDown();
    }
};

TEST_F(SchedulerTest, CallbackThatUnschedulesItselfIsNeverCalledAgain) {
    int calls = 0;
    // Keyed form: callback, target, interval, paused, key; with interval 0 it fires on every
    // update.
    sched->schedule(
        [&](float) {
            ++calls;
            // Removes its own entry while running, so no later update calls it.
            sched->unschedule("self", &key);
        },
        &key, 0, false, "self");
    for (int i = 0; i < 5; ++i)
        sched->update(0.1f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(sched->getEntryCountForTarget(&key), 0u);
}

TEST_F(SchedulerTest, TimerRemovedEarlierInTheFrameIsNotCalledLaterInIt) {
    int firstCalls = 0, secondCalls = 0;
    int other = 0;
    sched->schedule(
        [&](float) {
            ++firstCalls;
            // first removes second in the same update, before second's turn comes, so second never
            // runs.
            sched->unschedule("second", &other);
        },
        &key, 0, false, "first");
    sched->schedule([&](float) { ++secondCalls; }, &other, 0, false, "second");
    sched->update(0.1f);
    sched->update(0.1f);
    EXPECT_EQ(firstCalls, 2);
    EXPECT_EQ(secondCalls, 0);
}

TEST_F(SchedulerTest, UnscheduleThenScheduleInsideOwnTickKeepsOneEntryFromNextFrame) {
    int calls = 0;
    std::function<void(float)> restart;
    restart = [&](float) {
        ++calls;
        // The Stop/Start pattern of a connection's event queue.
        sched->unschedule("drain", &key);
        // Removing and re-adding the same key inside its own callback must leave exactly one
        // entry, which fires once per update: four updates, four calls.
        sched->schedule(restart, &key, 0, false, "drain");
    };
    sched->schedule(restart, &key, 0, false, "drain");
    for (int i = 0; i < 4; ++i)
        sched->update(0.1f);
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(sched->getEntryCountForTarget(&key), 1u);
    EXPECT_TRUE(sched->isScheduled("drain", &key));
}

TEST_F(SchedulerTest, KeyedOneShotScheduledAgainRunsOnceAfterTheLastCall) {
    std::vector<float> firings;
    auto once = [&](float dt) { firings.push_back(dt); };
    // Long form: callback, target, interval, repeat, delay, paused, key; repeat 0 with delay 0.5
    // fires once, 0.5 s later.
    sched->schedule(once, &key, 0, 0, 0.5f, false, "save");
    sched->update(0.25f);
    // Scheduling the same key again restarts its time, so the first 0.25 s does not count toward
    // the delay.
    sched->schedule(once, &key, 0, 0, 0.5f, false, "save");  // time restarts
    sched->update(0.25f);
    EXPECT_TRUE(firings.empty());
    sched->update(0.25f);
    ASSERT_EQ(firings.size(), 1u);
    // It fires on the second update after the reschedule, receiving the full 0.5 s delay as dt.
    EXPECT_FLOAT_EQ(firings[0], 0.5f);
    for (int i = 0; i < 4; ++i)
        sched->update(0.25f);
    EXPECT_EQ(firings.size(), 1u);
    // After its single firing the one-shot entry is gone.
    EXPECT_EQ(sched->getEntryCountForTarget(&key), 0u);
}

TEST_F(SchedulerTest, OneShotMayScheduleItsOwnKeyAgainFromItsCallback) {
    int calls = 0;
    std::function<void(float)> again = [&](float) {
        // Each call schedules its own key again until calls reaches 3, so six updates give exactly
        // three calls.
        if (++calls < 3) sched->schedule(again, &key, 0, 0, 0, false, "again");
    };
    sched->schedule(again, &key, 0, 0, 0, false, "again");
    for (int i = 0; i < 6; ++i)
        sched->update(0.1f);
    EXPECT_EQ(calls, 3);
}

TEST_F(SchedulerTest, EntriesAddedDuringAFrameStartInTheNext) {
    std::vector<std::string> trace;
    int second = 0;
    Updater late{&trace, "update"};
    sched->schedule(
        [&](float) {
            trace.push_back("first");
            // All three adds happen inside a running frame, so none of them runs until the next
            // update.
            sched->schedule([&](float) { trace.push_back("timer"); }, &second, 0, false, "added");
            sched->scheduleUpdate(&late, 0, false);
            sched->scheduleScriptFunc(7, 0, false);
        },
        &key, 0, 0, 0, false, "adder");
    // The engine is installed after scheduling but before the first update, so the script entry's
    // event can be recorded.
    installScriptEngine();
    sched->update(0.1f);
    EXPECT_EQ(trace, std::vector<std::string>({"first"}));
    EXPECT_TRUE(events.empty());
    sched->update(0.1f);
    // In the following frame, updates run before timers, and the script entry sends exactly one
    // event.
    EXPECT_EQ(trace, std::vector<std::string>({"first", "update", "timer"}));
    EXPECT_EQ(events.size(), 1u);
    // late lives on the stack, so it is unscheduled before it goes out of scope.
    sched->unscheduleUpdate(&late);
}

TEST_F(SchedulerTest, FrameOrderIsUpdatesByPriorityThenTimersThenScriptEntriesThenQueuedWork) {
    std::vector<std::string> trace;
    Updater sys{&trace, "system"}, neg{&trace, "neg"}, zeroA{&trace, "zeroA"}, zeroB{&trace, "zeroB"},
        pos{&trace, "pos"};
    int t1 = 0, t2 = 0;
    sched->schedule([&](float) { trace.push_back("timer1"); }, &t1, 0, false, "k");
    sched->schedule([&](float) { trace.push_back("timer2"); }, &t2, 0, false, "k");
    // Registered out of order: they run in ascending priority, with PRIORITY_SYSTEM first and the
    // two priority-0 updates in the order they were added.
    sched->scheduleUpdate(&pos, 5, false);
    sched->scheduleUpdate(&zeroA, 0, false);
    sched->scheduleUpdate(&neg, -3, false);
    sched->scheduleUpdate(&zeroB, 0, false);
    sched->scheduleUpdate(&sys, Scheduler::PRIORITY_SYSTEM, false);
    // Queued work runs once, after everything else in the frame.
    sched->performFunctionInCocosThread([&] { trace.push_back("queued"); });
    installScriptEngine();
    sched->scheduleScriptFunc(9, 0, false);
    sched->update(0.1f);
    EXPECT_EQ(trace, std::vector<std::string>(
                         {"system", "neg", "zeroA", "zeroB", "pos", "timer1", "timer2", "queued"}));
    // The script entry shows up only as an event, not in the trace.
    ASSERT_EQ(events.size(), 1u);
    // The stack Updaters are removed before they go out of scope.
    for (Updater* u : {&sys, &neg, &zeroA, &zeroB, &pos})
        sched->unscheduleUpdate(u);
}

TEST_F(SchedulerTest, ResetOfNonSystemEntriesKeepsSystemUpdatesAndQueuedWork) {
    std::vector<std::string> trace;
    Updater sys{&trace, "system"}, user{&trace, "user"};
    sched->scheduleUpdate(&sys, Scheduler::PRIORITY_SYSTEM, false);
    sched->scheduleUpdate(&user, -100, false);
    sched->schedule(CC_SCHEDULE_SELECTOR(Target::tick), target, 0, false);
    sched->schedule([&](float) { trace.push_back("keyed"); }, &key, 0, false, "k");
    unsigned int id = sched->scheduleScriptFunc(3, 0, false);
    sched->performFunctionInCocosThread([&] { trace.push_back("queued"); });
    installScriptEngine();

    // Everything but the system-priority update goes: the -100 update, the selector and keyed
    // timers, and the script entry; queued work still runs.
    sched->unscheduleAllWithMinPriority(Scheduler::PRIORITY_NON_SYSTEM_MIN);
    sched->update(0.1f);
    EXPECT_EQ(trace, std::vector<std::string>({"system", "queued"}));
    EXPECT_EQ(target->ticks, 0);
    EXPECT_TRUE(events.empty());
    sched->unscheduleScriptEntry(id);  // already gone: harmless
    sched->unscheduleUpdate(&sys);
}

TEST_F(SchedulerTest, TargetsAreNotRetainedAndADyingTargetTakesItsTimersWithIt) {
    auto* doomed = new Target();
    sched->schedule(CC_SCHEDULE_SELECTOR(Target::tick), doomed, 0, false);
    sched->schedule([doomed](float) { ++doomed->ticks; }, doomed, 0, false, "lambda");
    // Count 1 shows the scheduler did not retain doomed.
    EXPECT_EQ(doomed->getReferenceCount(), 1u);
    EXPECT_EQ(sched->getEntryCountForTarget(doomed), 2u);
    sched->update(0.1f);
    // Each of the two timers fired once.
    EXPECT_EQ(doomed->ticks, 2);
    doomed->release();
    // The release that destroys doomed also removes both of its entries.
    EXPECT_EQ(sched->getEntryCountForTarget(doomed), 0u);
    sched->update(0.1f);  // under the address sanitizer a leftover timer would be a use after free
}

TEST_F(SchedulerTest, TargetDestroyedByAnEarlierCallbackInTheSameFrameIsNotCalled) {
    auto* doomed = new Target();
    // killer is a one-shot that deletes doomed on the first update; a second update follows, so
    // any tick left for doomed would reach freed memory.
    sched->schedule([&](float) { doomed->release(); }, &key, 0, 0, 0, false, "killer");
    sched->schedule(CC_SCHEDULE_SELECTOR(Target::tick), doomed, 0, false);
    sched->update(0.1f);
    sched->update(0.1f);
    // The one-shot's own entry is gone after its single firing.
    EXPECT_EQ(sched->getEntryCountForTarget(&key), 0u);
}

TEST_F(SchedulerTest, ScriptEntriesSendScheduleEventsUntilUnscheduled) {
    installScriptEngine();
    // Handler 41 runs every 0.5 s; with 0.25 s updates it fires on the 2nd and 4th, each reporting
    // 0.5 elapsed.
    unsigned int a = sched->scheduleScriptFunc(41, 0.5f, false);
    unsigned int b = sched->scheduleScriptFunc(42, 0, true);  // paused: never fires
    EXPECT_NE(a, 0u);
    // Script entry ids are non-zero and distinct.
    EXPECT_NE(a, b);
    for (int i = 0; i < 4; ++i)
        sched->update(0.25f);
    ASSERT_EQ(events.size(), 2u);
    for (auto& e : events) {
        EXPECT_EQ(e.kind, kScheduleEvent);
        EXPECT_EQ(e.value, 41);
        EXPECT_FLOAT_EQ(e.elapsed, 0.5f);
    }
    sched->unscheduleScriptEntry(a);
    for (int i = 0; i < 4; ++i)
        sched->update(0.25f);
    EXPECT_EQ(events.size(), 2u);
    sched->unscheduleScriptEntry(b);
}

TEST_F(SchedulerTest, PausedTargetKeepsItsTimersButDoesNotFire) {
    sched->schedule(CC_SCHEDULE_SELECTOR(Target::tick), target, 0, false);
    // Pausing keeps the entry but stops it from firing until resumeTarget.
    sched->pauseTarget(target);
    sched->update(0.1f);
    EXPECT_EQ(target->ticks, 0);
    EXPECT_TRUE(sched->isScheduled(CC_SCHEDULE_SELECTOR(Target::tick), target));
    sched->resumeTarget(target);
    sched->update(0.1f);
    EXPECT_EQ(target->ticks, 1);
    sched->unscheduleAllForTarget(target);
    EXPECT_FALSE(sched->isScheduled(CC_SCHEDULE_SELECTOR(Target::tick), target));
}

TEST_F(SchedulerTest, BadArgumentsAreIgnored) {
    // An empty function, a null target, an empty key, a null selector, an unknown key, an unknown
    // script id and a null queued function are all ignored: no entries, no queued work, and the
    // update runs.
    sched->schedule(ccSchedulerFunc(), &key, 0, false, "k");
    sched->schedule([](float) {}, nullptr, 0, false, "k");
    sched->schedule([](float) {}, &key, 0, false, "");
    sched->schedule(nullptr, target, 0, false);
    sched->unschedule("missing", &key);
    sched->unscheduleScriptEntry(12345);
    sched->performFunctionInCocosThread(nullptr);
    EXPECT_EQ(sched->getEntryCountForTarget(&key), 0u);
    EXPECT_EQ(sched->getQueuedFunctionCount(), 0u);
    sched->update(0.1f);
}

}  // namespace

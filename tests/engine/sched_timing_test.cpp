// Scheduler timing: intervals, repeats and delays, at most one firing per frame, the time passed to
// callbacks.
#include "base/Scheduler.h"

#include <gtest/gtest.h>

#include <vector>

using namespace cocos2d;

namespace {

// One row of the timing table: the scheduler's interval, repeat count and delay, the frame length
// and number of frames to drive, and the dt values the callback should see, in firing order.
struct TimingCase {
    const char* what;
    float interval;
    unsigned int repeat;
    float delay;
    float dt;
    int frames;
    std::vector<float> expected;  // the elapsed time passed at each firing
};

TEST(SchedulerTiming, FiringsFollowIntervalRepeatAndDelay) {
    const float F = 0.25f;  // binary-exact frame length keeps the sums exact
    // Worked rows: with 0.25 frames and a 0.5 interval, five frames make 1.25 s, so it fires at
    // 0.5 and 1.0. Repeat 2 gives three firings even over 20 frames. A 1.0 delay fires first after
    // four frames with 1.0, then every second frame with 0.5. Each 2.0 frame fires once with 2.0,
    // not four times.
    const TimingCase cases[] = {
        {"interval 0 fires every frame", 0, CC_REPEAT_FOREVER, 0, F, 4, {F, F, F, F}},
        {"interval fires when reached", 0.5f, CC_REPEAT_FOREVER, 0, F, 5, {0.5f, 0.5f}},
        {"repeat counts firings after the first", 0.5f, 2, 0, F, 20, {0.5f, 0.5f, 0.5f}},
        {"delay postpones the first firing", 0.5f, CC_REPEAT_FOREVER, 1.0f, F, 8, {1.0f, 0.5f, 0.5f}},
        {"once after a delay", 0, 0, 0.5f, F, 10, {0.5f}},
        {"once without delay fires next frame", 0, 0, 0, F, 3, {F}},
        {"a long frame fires once with its whole time",
         0.5f,
         CC_REPEAT_FOREVER,
         0,
         2.0f,
         3,
         {2.0f, 2.0f, 2.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh scheduler per row, so no timer or carried time leaks between cases; it is
        // released at the end of the row.
        Scheduler* sched = new Scheduler();
        int target = 0;
        std::vector<float> got;
        // Only target's address is used, as the owner of the timer; the arguments after the
        // interval are repeat, delay, not paused, and the key "t".
        sched->schedule([&](float dt) { got.push_back(dt); }, &target, c.interval, c.repeat, c.delay, false,
                        "t");
        for (int i = 0; i < c.frames; ++i)
            sched->update(c.dt);
        // ASSERT ends the row before the loop below could index past the shorter vector.
        ASSERT_EQ(got.size(), c.expected.size());
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_FLOAT_EQ(got[i], c.expected[i]) << "firing " << i;
        sched->release();
    }
}

TEST(SchedulerTiming, RemainderCarriesOverButStaysBelowOneInterval) {
    Scheduler* sched = new Scheduler();
    int target = 0;
    int firings = 0;
    // This overload repeats forever: interval 1.0, not paused, key "t".
    sched->schedule([&](float) { ++firings; }, &target, 1.0f, false, "t");
    sched->update(0.75f);
    sched->update(0.75f);  // 1.5: fires, 0.5 carried
    EXPECT_EQ(firings, 1);
    sched->update(0.5f);  // 1.0 since the carry began: fires again
    EXPECT_EQ(firings, 2);
    sched->update(5.0f);  // one firing; the rest is cut below one interval
    // A zero-length frame fires only if the carry reached a whole interval, so the count staying
    // at 3 shows the 5.0 frame left less than 1.0 behind.
    sched->update(0.0f);
    EXPECT_EQ(firings, 3);
    sched->release();
}

TEST(SchedulerTiming, TimeScaleStretchesTheFrame) {
    Scheduler* sched = new Scheduler();
    int target = 0;
    std::vector<float> got;
    // The scale is set first and applies to the next frame: 0.25 × 2 = 0.5 reaches the callback,
    // and interval 0 makes it fire in that frame.
    sched->setTimeScale(2.0f);
    sched->schedule([&](float dt) { got.push_back(dt); }, &target, 0, false, "t");
    sched->update(0.25f);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_FLOAT_EQ(got[0], 0.5f);
    sched->release();
}

}  // namespace

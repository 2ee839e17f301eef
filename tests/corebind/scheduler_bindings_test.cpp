// cc.Scheduler's script entries from scripts.
#include "CoreBindFixture.h"

TEST_F(CoreBindTest, ScriptEntryFiresWithElapsedTimeUntilUnscheduled) {
    run(R"(
        fired = {}
        local scheduler = cc.Director:getInstance():getScheduler()
        entry = scheduler:scheduleScriptFunc(function(dt) fired[#fired + 1] = dt end, 0, false)
    )");
    // The entry is a non-zero number, the handle that unscheduleScriptEntry takes later.
    EXPECT_EQ(eval("type(entry) == 'number' and entry ~= 0"), "true");
    // Interval 0 fires every frame, so three frames of 0.5 give three calls, each with dt 0.5.
    cocos2d::testhooks::runFrames(3, 0.5f);
    EXPECT_EQ(eval("#fired"), "3");
    EXPECT_EQ(eval("fired[2]"), "0.5");
    const int handlersBefore = referencedFunctions();
    run("cc.Director:getInstance():getScheduler():unscheduleScriptEntry(entry)");
    cocos2d::testhooks::runFrames(2, 0.5f);
    EXPECT_EQ(eval("#fired"), "3");
    // Unscheduling drops the entry's function, so the count falls by one.
    EXPECT_EQ(referencedFunctions(), handlersBefore - 1) << "the ended entry's handler is released";
    run("fired = nil; entry = nil");
}

TEST_F(CoreBindTest, PausedScriptEntryDoesNotFire) {
    run(R"(
        fired = 0
        entry = cc.Director:getInstance():getScheduler():scheduleScriptFunc(function() fired = fired + 1 end, 0, true)
    )");
    cocos2d::testhooks::runFrames(2);
    EXPECT_EQ(eval("fired"), "0");
    run("cc.Director:getInstance():getScheduler():unscheduleScriptEntry(entry); fired = nil; entry = nil");
}

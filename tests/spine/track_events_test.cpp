// Track events of a skeleton reach Lua as tables, in order and frame by frame: start, keyed events with their
// values, complete at each pass, and interrupt, end and dispose when an entry is replaced or runs out.
#include "SpineFixture.h"

TEST_F(SpineTest, OneShotAnimationRaisesStartEventCompleteAndEndAcrossFrames) {
    makeHero();
    // `rec` fills every kind, then kind 5 is replaced by a function that also keeps the event
    // table as `step`.
    run(R"(
        for kind = 0, 5 do n:registerSpineEventHandler(rec, kind) end
        n:registerSpineEventHandler(function(e) rec(e); step = e end, 5)
        n:setAnimation(0, 'walk', false)
    )");
    EXPECT_EQ(eval("#log"), "0") << "nothing starts before the node's next update";
    // Traced with 0.25 s frames over the 1 s 'walk': frame 1 starts it, frame 2 reaches the
    // footstep key at 0.5, frame 4 reaches 1.0, where the one-shot completes, ends and is disposed
    // in one update with loopCount 1; frame 5 adds nothing.
    EXPECT_EQ(play({"", "", "", "", ""}),
              "1:start:walk:0,2:event:walk:0:footstep,4:complete:walk:1,4:end:walk:1,4:dispose:walk:1");
    // `step` holds the footstep event, the last one kind 5 saw.
    EXPECT_EQ(eval("step.trackIndex"), "0");
    EXPECT_EQ(eval("step.eventData.intValue .. ' ' .. step.eventData.floatValue .. ' ' .. "
                   "step.eventData.stringValue"),
              "7 0.25 left");
    run("step = nil");
}

TEST_F(SpineTest, LoopingAnimationCompletesEachPassAndCountsItsLoops) {
    struct Case {
        std::vector<std::string> frames;
        float dt;
        const char* expected;
    };
    const Case cases[] = {
        // 2.5 passes played: the key in the third pass reports loopCount 2.
        {{"", "", "", "", ""},
         0.5f,
         "1:event:walk:0:footstep,2:complete:walk:1,3:event:walk:1:footstep,4:complete:walk:2,"
         "5:event:walk:2:footstep"},
        // One long frame raises every pass in order.
        {{""}, 2.0f, "1:event:walk:2:footstep,1:complete:walk:2,1:event:walk:2:footstep,1:complete:walk:2"},
    };
    // In the 2 s case both passes' footstep and complete arrive in one update, all reporting
    // loopCount 2, the count once the whole update is done.
    for (const Case& c : cases) {
        makeHero();
        run(R"(
            log = {}
            n:registerSpineEventHandler(rec, 3)
            n:registerSpineEventHandler(rec, 5)
            n:setAnimation(0, 'walk', true)
        )");
        EXPECT_EQ(play(c.frames, c.dt), c.expected);
        // The node of a finished case is removed so that its handlers no longer add to the next
        // case's log.
        run("n:removeFromParent()");
    }
}

TEST_F(SpineTest, ReplacedQueuedAndEmptyEntriesEndInOrder) {
    struct Case {
        const char* name;
        std::vector<std::string> frames;
        const char* expected;
    };
    const Case cases[] = {
        {"replaced while playing",
         {"n:setAnimation(0, 'walk', true)", "n:setAnimation(0, 'wave', false)", "", ""},
         "1:start:walk:0,2:interrupt:walk:0,2:end:walk:0,2:dispose:walk:0,2:start:wave:0,2:event:wave:0:"
         "shout,"
         "3:complete:wave:1,3:end:wave:1,3:dispose:wave:1"},
        {"replaced before it started",
         {"n:setAnimation(0, 'walk', true); n:setAnimation(1, 'wave', false); n:setAnimation(1, 'walk', "
          "false)"},
         "1:dispose:wave:0,1:start:walk:0,1:start:walk:0"},
        {"queued after a one-shot",
         {"n:setAnimation(0, 'wave', false); n:addAnimation(0, 'walk', false)", "", ""},
         "1:start:wave:0,1:event:wave:0:shout,2:complete:wave:1,2:interrupt:wave:1,2:end:wave:1,"
         "2:dispose:wave:1,3:start:walk:0"},
        // An empty entry ends at 0: it has no passes to count.
        {"emptied",
         {"n:setAnimation(0, 'walk', true)", "n:setEmptyAnimation(0, 0)"},
         "1:start:walk:0,2:interrupt:walk:0,2:end:walk:0,2:dispose:walk:0,2:start::0,2:complete::0,2:end::0,"
         "2:dispose::0"},
    };
    // Each case gets a new node as `n`, an empty log and `rec` on all six kinds; frames run at
    // 0.25 s.
    for (const Case& c : cases) {
        makeHero();
        run("log = {}; for kind = 0, 5 do n:registerSpineEventHandler(rec, kind) end");
        // In the queued case 'wave' completes at 0.5 s in frame 2 and is ended there, but the
        // queued 'walk' starts only in frame 3. In the case replaced before it started, the first
        // track 1 entry never saw an update, so it gets only dispose.
        EXPECT_EQ(play(c.frames), c.expected) << c.name;
        run("n:removeFromParent()");
    }
}

TEST_F(SpineTest, ListenerThatReplacesTheAnimationTakesEffectNextUpdate) {
    makeHero();
    run(R"(
        n:registerSpineEventHandler(rec, 0)
        n:registerSpineEventHandler(rec, 2)
        n:registerSpineEventHandler(function(e) rec(e); n:setAnimation(0, 'walk', false) end, 3)
        n:setAnimation(0, 'wave', false)
    )");
    // The listener on complete sets 'walk' during frame 2's update, yet its start shows in frame
    // 3; no dispose appears, since kind 4 has no handler.
    EXPECT_EQ(play({"", "", ""}), "1:start:wave:0,2:complete:wave:1,2:end:wave:1,3:start:walk:0");
}

// ccexp.AudioEngine from scripts on a real OpenAL device: durations from the files, the finish callback once
// after the sound has played, none for a stopped or looping sound, references released on every road, and
// clean failures.
#include "AudioFixture.h"
#include "LogCapture.h"

#include <fstream>

using cocos2d::experimental::AudioEngine;

// Each file is checked on its own: the duration must equal the seconds the fixture wrote, within a
// millisecond (0.6 for the WAV, 0.4 for the Ogg). State "1" is read while the sound plays, and
// "-1" once it is stopped, so a stopped id no longer names a sound.
TEST_F(AudioTest, DurationComesFromTheFile) {
    for (const SoundSpec& spec : {kWav, kOgg}) {
        const int id = playInLua(spec);
        ASSERT_GE(id, 0) << spec.name;
        EXPECT_NEAR(std::stod(eval("ccexp.AudioEngine:getDuration(id)")), spec.seconds, 1e-3) << spec.name;
        EXPECT_EQ(eval("ccexp.AudioEngine:getState(id)"), "1") << spec.name;
        run("ccexp.AudioEngine:stop(id)");
        EXPECT_EQ(eval("ccexp.AudioEngine:getState(id)"), "-1") << spec.name;
    }
}

TEST_F(AudioTest, APausedSoundWaitsAndAResumedOneEnds) {
    run("calls = {}");
    const int id = playInLua(kBlip);
    ASSERT_GE(id, 0);
    // The volume change comes between the callback and the pause, so it is not the volume call
    // that keeps the sound from ending.
    run("ccexp.AudioEngine:setFinishCallback(id, record); ccexp.AudioEngine:setVolume(id, 0.5)");
    run("ccexp.AudioEngine:pause(id)");
    // State "2" is what a paused sound reads, next to "1" for playing.
    EXPECT_EQ(eval("ccexp.AudioEngine:getState(id)"), "2");
    pumpFor(0.4);  // four times its length
    EXPECT_EQ(eval("#calls"), "0") << "a paused sound does not end";
    run("ccexp.AudioEngine:resume(id)");
    EXPECT_EQ(eval("ccexp.AudioEngine:getState(id)"), "1");
    // The 5 s limit only bounds a hang; the blip itself lasts 0.1 s.
    EXPECT_TRUE(pumpUntil([&] { return eval("#calls") != "0"; }, 5.0)) << "the resumed sound never ended";
    // The count in the message leaves out the receiver before the colon, so `pause()` reports 0
    // where the id makes 1.
    EXPECT_EQ(errorOf("ccexp.AudioEngine:pause()"),
              "ccexp.AudioEngine:pause has wrong number of arguments: 0, was expecting 1\n");
}

TEST_F(AudioTest, FinishCallbackRunsOnceAfterTheSoundHasPlayed) {
    // The number of Lua functions held by reference before any callback is set; every road through
    // this test must come back to it.
    const int before = referencedFunctions();
    for (const SoundSpec& spec : {kWav, kOgg}) {
        run("calls = {}");
        const auto start = std::chrono::steady_clock::now();
        const int id = playInLua(spec);
        ASSERT_GE(id, 0) << spec.name;
        run("ccexp.AudioEngine:setFinishCallback(id, record)");
        ASSERT_TRUE(pumpUntil([&] { return eval("#calls") != "0"; }, 5.0)) << spec.name << " never ended";
        // The time is measured from before play2d, so it covers the whole sound; with 0.05 s of
        // slack the 0.6 s WAV must take at least 0.55 s.
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_GE(took, spec.seconds - 0.05) << spec.name << " ended before it had played";
        // The extra 0.3 s gives a second call time to appear; the joined log must hold exactly one
        // "id|path" entry.
        pumpFor(0.3);
        EXPECT_EQ(eval("table.concat(calls, ',')"), std::to_string(id) + "|" + dir + spec.name);
        // The reference is already released once the callback has run, so no function stays held
        // per finished sound.
        EXPECT_EQ(referencedFunctions(), before) << spec.name;
    }
}

// The one-shot pass stops the sound at once; the looping pass first outlives four lengths of the
// blip.
TEST_F(AudioTest, StoppedOrLoopingSoundsDoNotCallBack) {
    const int before = referencedFunctions();
    for (bool loop : {false, true}) {
        const int id = playInLua(kBlip, loop);
        ASSERT_GE(id, 0);
        run("ccexp.AudioEngine:setFinishCallback(id, record)");
        if (loop) {
            pumpFor(0.4);  // four times its length
            EXPECT_EQ(eval("ccexp.AudioEngine:getState(id)"), "1") << "a looping sound keeps playing";
        }
        run("ccexp.AudioEngine:stop(id)");
        // This is checked before pumping: stop itself releases the callback, without waiting for a
        // frame.
        EXPECT_EQ(referencedFunctions(), before);
        pumpFor(0.25);
        // The 0.25 s pump is longer than the blip, so a callback due from a stopped sound would
        // have been recorded by now.
        EXPECT_EQ(eval("#calls"), "0") << (loop ? "looping" : "one-shot");
    }
}

TEST_F(AudioTest, ReplacedCallbackIsReleasedAndOnlyTheNewOneRuns) {
    const int before = referencedFunctions();
    playInLua(kBlip);
    run(R"(
        ccexp.AudioEngine:setFinishCallback(id, function() calls[#calls + 1] = 'first' end)
        ccexp.AudioEngine:setFinishCallback(id, function() calls[#calls + 1] = 'second' end)
    )");
    // Only one more reference than at the start: setting a second callback on the same id lets go
    // of the first.
    EXPECT_EQ(referencedFunctions(), before + 1);
    ASSERT_TRUE(pumpUntil([&] { return eval("#calls") != "0"; }, 5.0));
    pumpFor(0.1);
    // Exactly "second": the replaced function never runs, not even once alongside the new one.
    EXPECT_EQ(eval("table.concat(calls, ',')"), "second");
    EXPECT_EQ(referencedFunctions(), before);
}

TEST_F(AudioTest, BadFilesAndCallsFailCleanly) {
    LogCapture log;
    std::ofstream(dir + "notes.wav") << "not a sound";
    // A path with no file and a file of plain text both give -1.
    EXPECT_EQ(eval("ccexp.AudioEngine:play2d(dir .. 'missing.wav')"), "-1");
    EXPECT_EQ(eval("ccexp.AudioEngine:play2d(dir .. 'notes.wav')"), "-1");
    const std::vector<std::string> lines = log.lines();
    // Each refused file logs exactly one line, naming it, in the order of the calls.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("missing.wav"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("notes.wav"), std::string::npos) << lines[1];
    // An id of -1 has no sound, so its duration reads -1 too.
    EXPECT_EQ(eval("ccexp.AudioEngine:getDuration(-1)"), "-1");

    // A callback for no sound, or for an id that is no number, keeps no function.
    const int before = referencedFunctions();
    run("ccexp.AudioEngine:setFinishCallback(12345, record)");
    run("ccexp.AudioEngine:setFinishCallback('loud', record)");
    EXPECT_EQ(referencedFunctions(), before);
    EXPECT_EQ(errorOf("ccexp.AudioEngine:setFinishCallback(1)"),
              "ccexp.AudioEngine:setFinishCallback has wrong number of arguments: 1, was expecting 2\n ");
}

// AudioProfile fields read and written as script properties, including what wrong types leave
// behind.
TEST_F(AudioTest, ProfilePropertiesReadAndWrite) {
    run(R"(
        p = ccexp.AudioProfile:new()
        p.name = 'effects'
        p.maxInstances = -1
        p.minDelay = 0.125
    )");
    // Writing -1 to maxInstances reads back 4294967295, which is -1 wrapped to 2^32-1; "%.0f"
    // prints it without an exponent.
    EXPECT_EQ(eval("p.name .. ' ' .. string.format('%.0f', p.maxInstances) .. ' ' .. p.minDelay"),
              "effects 4294967295 0.125");
    run("p.name = {}; p.maxInstances = 'many'; p.minDelay = 'later'");
    // A table for the name leaves 'effects' in place, while a string where a number is expected
    // reads back 0.
    EXPECT_EQ(eval("p.name .. ' ' .. p.maxInstances .. ' ' .. p.minDelay"), "effects 0 0");
    run("p.name = 7");
    // A number given for the name reads back as its text, "7".
    EXPECT_EQ(eval("p.name"), "7");
    EXPECT_EQ(eval("tolua.type(ccexp.AudioEngine:getDefaultProfile())"), "ccexp.AudioProfile");
    // The profile is released and collected while the test's Lua state still exists.
    run("p = nil; collectgarbage()");
}

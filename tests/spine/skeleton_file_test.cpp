// Reading skeleton files: durations, event keys with their values, and clear refusals of malformed files.
#include "spine/AnimationState.h"
#include "spine/SkeletonData.h"

#include <gtest/gtest.h>

#include <string>

using spine::SkeletonData;

TEST(SkeletonFile, AnimationsGetTheirDurationsAndSortedEventKeys) {
    std::string error;
    // readJson takes the text, a scale of 1.0 and a string for the reason; it returns null and
    // fills the reason on failure.
    auto data = SkeletonData::readJson(R"({
        "events": {"hit": {"int": 1, "float": 1.5, "string": "x"}},
        "animations": {
            "attack": {
                "slots": {"arm": {"color": [{"time": 0.2}, {"time": 0.9, "curve": [0.1, 0, 0.5, 1]}]}},
                "events": [{"time": 0.6, "name": "hit", "int": 4}, {"time": 0.3, "name": "hit", "string": "y"}]
            },
            "idle": {"duration": 2},
            "still": {}
        }
    })",
                                       1.0f, &error);
    ASSERT_NE(data, nullptr) << error;
    // 'attack' has no "duration", so it lasts until its latest key: the slot key at 0.9 comes
    // after the event keys at 0.3 and 0.6. 'idle' takes its explicit 2; 'still' has no keys and
    // lasts 0.
    EXPECT_FLOAT_EQ(data->findAnimation("attack")->getDuration(), 0.9f);
    EXPECT_FLOAT_EQ(data->findAnimation("idle")->getDuration(), 2.0f);
    EXPECT_FLOAT_EQ(data->findAnimation("still")->getDuration(), 0.0f);
    EXPECT_EQ(data->findAnimation("run"), nullptr);

    const auto& keys = data->findAnimation("attack")->getEvents();
    ASSERT_EQ(keys.size(), 2u);
    // The file lists the events at 0.6 then 0.3, so keys[0] being the 0.3 key shows they are
    // sorted by time. A value a key does not give comes from the event's definition: int 1 here,
    // float 1.5 below.
    EXPECT_FLOAT_EQ(keys[0].getTime(), 0.3f);
    EXPECT_EQ(keys[0].getIntValue(), 1);
    EXPECT_EQ(keys[0].getStringValue(), "y");
    EXPECT_FLOAT_EQ(keys[1].getFloatValue(), 1.5f);
    EXPECT_EQ(keys[1].getIntValue(), 4);
    EXPECT_EQ(keys[1].getData().getName(), "hit");
}

TEST(SkeletonFile, MalformedFilesAreRefusedWithAReason) {
    struct Case {
        const char* json;
        const char* reason;
    };
    // Each reason is a fragment searched for in the error text, one per kind of malformed input.
    const Case cases[] = {
        {"{\"animations\": ", "offset"},
        {"[1, 2]", "no JSON object"},
        {R"({"animations": {"a": {"events": [{"time": 0.1, "name": "nope"}]}}})", "'nope' is not defined"},
        {R"({"events": {"e": {}}, "animations": {"a": {"events": [{"time": -1, "name": "e"}]}}})",
         "time of 0"},
        {R"({"events": {"e": {"int": "seven"}}})", "\"int\" is no number"},
        {R"({"animations": {"a": {"duration": -2}}})", "\"duration\""},
        {R"({"animations": []})", "\"animations\" is no object"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(SkeletonData::readJson(c.json, 1.0f, &error), nullptr) << c.json;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.json << ": " << error;
    }
}

TEST(SkeletonFile, ALoopOfAlmostNoLengthRaisesABoundedNumberOfEventsPerUpdate) {
    std::string error;
    auto data = SkeletonData::readJson(
        R"({"events": {"e": {}}, "animations": {"tick": {"duration": 1e-30, "events": [{"name": "e"}]}}})",
        1.0f, &error);
    ASSERT_NE(data, nullptr) << error;
    spine::AnimationState state;
    state.setAnimation(0, data->findAnimation("tick"), true);
    size_t raised = 0;
    // The callback counts every event type, so starts and completes count alongside the keyed
    // events.
    state.update(1.0f, [&](spine::EventType, spine::TrackEntry*, spine::Event*) { ++raised; });
    // At 1e-30 s per pass, one second would hold about 1e30 passes; a count between 1000 and 2100
    // shows the work per update is bounded.
    EXPECT_GT(raised, 1000u);
    EXPECT_LT(raised, 2100u);
}

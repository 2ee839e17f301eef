// Layout timelines: their duration and event frames, played once or in a loop on a running node, and
// callbacks that stop the timeline or drop its node while it plays.
#include "StudioFixture.h"

#include "studio/CSLoader.h"
#include "studio/timeline/ActionTimeline.h"
#include "studio/timeline/ActionTimelineCache.h"

using namespace cocos2d;
using cocostudio::timeline::ActionTimeline;
using cocostudio::timeline::EventFrame;
using cocostudio::timeline::Frame;

namespace {

// The events are listed out of frame order (4, 0, 2). The tests expect the first frame to be frame
// 0 and the events to play as start, mid, end.
const char* kTimelineLayout = R"({"name": "root", "duration": 4,
  "events": [{"frame": 4, "name": "end"}, {"frame": 0, "name": "start"}, {"frame": 2, "name": "mid"}]})";

}  // namespace

class TimelineTest : public StudioTest {
protected:
    // A timeline of kTimelineLayout running on a node in the scene; events go to `events` as "name@frame".
    ActionTimeline* startTimeline() {
        // Each call rewrites the file and makes a new node in the scene. The `node` field is left
        // pointing at the newest one.
        write("timeline.json", kTimelineLayout);
        node = Node::create();
        scene->addChild(node);
        ActionTimeline* timeline = CSLoader::createTimeline(dir + "timeline.json");
        // Null when the load fails. The node is then already in the scene with no action.
        if (!timeline) return nullptr;
        node->runAction(timeline);
        // The raw timeline pointer is kept in the lambda for getCurrentFrame. It must not outlive
        // the timeline. A frame that is no EventFrame is logged as "?".
        timeline->setFrameEventCallFunc([this, timeline](Frame* frame) {
            auto* event = dynamic_cast<EventFrame*>(frame);
            events.push_back((event ? event->getEvent() : "?") + "@" +
                             std::to_string(timeline->getCurrentFrame()));
        });
        return timeline;
    }

    // Clears `events` first, so the result holds only what these frames passed, joined as "a,b".
    std::string played(int frames) {
        events.clear();
        testhooks::runFrames(frames);
        std::string out;
        for (const std::string& e : events)
            out += (out.empty() ? "" : ",") + e;
        return out;
    }

    Node* node = nullptr;
    std::vector<std::string> events;
};

TEST_F(TimelineTest, EventFramesArePassedInOrderOnceOrInALoop) {
    ActionTimeline* timeline = startTimeline();
    ASSERT_NE(timeline, nullptr);
    EXPECT_EQ(timeline->getDuration(), 4);
    // All three events are kept as frames.
    ASSERT_EQ(timeline->getFrames().size(), 3);
    EXPECT_EQ(timeline->getFrames().at(0)->getFrameIndex(), 0u);

    // The action runs, but no frame passes until gotoFrameAndPlay.
    EXPECT_EQ(played(2), "") << "nothing plays before it is started";
    timeline->gotoFrameAndPlay(0, false);
    // Played once: all three events, then the timeline stops.
    EXPECT_EQ(played(6), "start@0,mid@2,end@4");
    EXPECT_FALSE(timeline->isPlaying());

    timeline->gotoFrameAndPlay(0);
    // Looping: two full passes, and the timeline is still playing.
    EXPECT_EQ(played(9), "start@0,mid@2,end@4,start@0,mid@2,end@4");
    EXPECT_TRUE(timeline->isPlaying());

    // A stalled frame passes every frame it covered; a range plays only its own frames.
    timeline->gotoFrameAndPlay(1, 3, true);
    events.clear();
    // One step that covers five frames' time.
    testhooks::stepFrame(5.0f / 60.0f);
    // The range 1 to 3 loops, so a step of five frames covers frame 2 twice. Frames 0 and 4 lie
    // outside the range and never pass.
    EXPECT_EQ(events, (std::vector<std::string>{"mid@2", "mid@2"}));
}

TEST_F(TimelineTest, ACallbackMayStopTheTimelineOrDropItsNode) {
    ActionTimeline* timeline = startTimeline();
    ASSERT_NE(timeline, nullptr);
    // The static_cast relies on every frame of kTimelineLayout being an event frame.
    timeline->setFrameEventCallFunc([this](Frame* frame) {
        events.push_back(static_cast<EventFrame*>(frame)->getEvent());
        // Dropping the node on the second event ends the timeline's run, so "end" never comes.
        if (events.size() == 2) node->removeFromParent();
    });
    timeline->gotoFrameAndPlay(0);
    testhooks::runFrames(12);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "mid"}));

    // Replaced from inside: the next event goes to the new callback.
    timeline = startTimeline();
    ASSERT_NE(timeline, nullptr);
    int replaced = 0;
    // The first event swaps in the counting callback. The two events after it, mid and end, then
    // count, which gives 2.
    timeline->setFrameEventCallFunc([timeline, &replaced](Frame*) {
        timeline->setFrameEventCallFunc([&replaced](Frame*) { ++replaced; });
    });
    timeline->gotoFrameAndPlay(0, false);
    testhooks::runFrames(6);
    EXPECT_EQ(replaced, 2);
}

TEST_F(TimelineTest, TimelinesComeOnlyFromReadableLayouts) {
    write("plain.json", R"({"name": "no timeline"})");
    // A readable layout with no timeline data gives an empty timeline rather than null.
    ActionTimeline* empty = CSLoader::createTimeline(dir + "plain.json");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getDuration(), 0);
    EXPECT_EQ(empty->getFrames().size(), 0);

    // Each file below is refused. They hold, in order: binary content, a negative duration, events
    // that are no array, an event past the duration (3 > 2), and an event with no name.
    const struct {
        const char* name;
        const char* content;
    } cases[] = {
        {"binary.csb", "\x01\x02\x03"},
        {"duration.json", R"({"duration": -1})"},
        {"events.json", R"({"duration": 2, "events": {"frame": 1}})"},
        {"late.json", R"({"duration": 2, "events": [{"frame": 3, "name": "late"}]})"},
        {"unnamed.json", R"({"duration": 2, "events": [{"frame": 1}]})"},
    };
    for (const auto& c : cases) {
        write(c.name, c.content);
        EXPECT_EQ(CSLoader::createTimeline(dir + c.name), nullptr) << c.name;
        // The refusal is logged with the file's name.
        EXPECT_NE(logs.last().find(c.name), std::string::npos) << c.name;
    }
    EXPECT_EQ(CSLoader::createTimeline(dir + "missing.json"), nullptr);
    // The simulator path also reads plain.json.
    EXPECT_NE(
        cocostudio::timeline::ActionTimelineCache::getInstance()->createActionWithFlatBuffersForSimulator(
            dir + "plain.json"),
        nullptr);
}

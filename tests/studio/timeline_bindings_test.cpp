// ccs.ActionTimeline:setFrameEventCallFunc: frames reach Lua as the class of their run-time type, handlers
// are replaced and released with the timeline, and timelines come from cc.CSLoader:createTimeline.
#include "LuaLog.h"
#include "StudioFixture.h"

#include "studio/timeline/ActionTimeline.h"

using namespace cocos2d;
using cocostudio::timeline::ActionTimeline;
using cocostudio::timeline::EventFrame;

namespace {

// An event frame of a class scripts have no Lua class for.
class SoundFrame : public EventFrame {
public:
    // Autoreleased before it is returned, like the engine's create functions. Lua has no class for
    // SoundFrame, so test 366 shows it reaching Lua as ccs.Frame.
    static SoundFrame* create(unsigned int index, const std::string& event) {
        auto* frame = new SoundFrame();
        frame->setFrameIndex(index);
        frame->setEvent(event);
        frame->autorelease();
        return frame;
    }
};

}  // namespace

TEST_F(StudioTest, TimelineFramesReachLuaAsTheirOwnClass) {
    // Duration 3, with one event, "flash", on frame 1.
    write("intro.json", R"({"duration": 3, "events": [{"frame": 1, "name": "flash"}]})");
    run(R"(
        log = {}
        node = cc.Node:create()
        scene:addChild(node)
        timeline = cc.CSLoader:createTimeline(dir .. 'intro.json')
        node:runAction(timeline)
        timeline:setFrameEventCallFunc(function(frame)
            local event = frame.getEvent and frame:getEvent() or '-'
            log[#log + 1] = tolua.type(frame) .. ':' .. frame:getFrameIndex() .. ':' .. event
        end)
    )");
    ASSERT_EQ(eval("tolua.type(timeline)"), "ccs.ActionTimeline");
    EXPECT_EQ(eval("timeline:getDuration()"), "3");
    ActionTimeline* timeline = global<ActionTimeline>("timeline", "ccs.ActionTimeline");
    ASSERT_NE(timeline, nullptr);
    // Adds a second frame, at index 2, that was not read from the file.
    timeline->addFrame(SoundFrame::create(2, "boom"));

    // false plays the timeline once, without looping.
    run("timeline:gotoFrameAndPlay(0, false)");
    testhooks::runFrames(4);
    // The loaded frame arrives as ccs.EventFrame. The SoundFrame arrives as ccs.Frame, which has
    // no getEvent, so the handler logs '-'.
    EXPECT_EQ(readLuaLog(L, ","), "ccs.EventFrame:1:flash,ccs.Frame:2:-");
    // A timeline that played once stays on its last frame.
    EXPECT_EQ(eval("timeline:getCurrentFrame()"), "3");
    run("log = nil; node = nil; timeline = nil");
}

TEST_F(StudioTest, TimelineHandlersAreReplacedAndReleasedWithTheirTimeline) {
    // Duration 2, with an event on frame 0.
    write("intro.json", R"({"duration": 2, "events": [{"frame": 0, "name": "go"}]})");
    const int before = referencedFunctions();
    run(R"(
        calls = 0
        node = cc.Node:create()
        scene:addChild(node)
        timeline = cc.CSLoader:createTimeline(dir .. 'intro.json')
        node:runAction(timeline)
        timeline:setFrameEventCallFunc(function() calls = calls + 100 end)
        timeline:setFrameEventCallFunc(function() calls = calls + 1 end)
        timeline:gotoFrameAndPlay(0)
    )");
    // Two handlers were set but only one is held: setting the second released the first.
    EXPECT_EQ(referencedFunctions(), before + 1);
    testhooks::runFrames(4);
    // Looping through four frames passes frame 0 twice. Each pass adds 1, and the +100 handler
    // never runs.
    EXPECT_EQ(eval("calls"), "2");

    // No function: the callback calls nothing.
    run("timeline:setFrameEventCallFunc(false); calls = 0");
    // After false, the event passes and nothing is called.
    testhooks::runFrames(4);
    EXPECT_EQ(eval("calls"), "0");
    run("timeline:setFrameEventCallFunc(function() calls = calls + 1 end)");
    // Setting a handler returns no value at all, not even nil.
    EXPECT_EQ(eval("select('#', timeline:setFrameEventCallFunc(print))"), "0");
    // Must match the binding's error text exactly, including the trailing newline.
    EXPECT_EQ(errorOf("timeline:setFrameEventCallFunc()"),
              "'setFrameEventCallFunc' function of ActionTimeline has wrong number of arguments: 0, was "
              "expecting 1\n");
    // The node was the timeline's only holder. Removing it and draining the pool frees the
    // timeline, and with it the handler.
    run("node:removeFromParent(); node = nil; timeline = nil; calls = nil");
    testhooks::drainPool();
    EXPECT_EQ(referencedFunctions(), before);
}

TEST_F(StudioTest, ATimelineCopyReportsToTheSameHandlerWhichLastsUntilBothAreGone) {
    // Duration 4, with the "go" event on frame 2.
    write("intro.json", R"({"duration": 4, "events": [{"frame": 2, "name": "go"}]})");
    const int before = referencedFunctions();
    run(R"(
        log = {}
        first, second = cc.Node:create(), cc.Node:create()
        scene:addChild(first)
        timeline = cc.CSLoader:createTimeline(dir .. 'intro.json')
        timeline:setFrameEventCallFunc(function(frame) log[#log + 1] = frame:getEvent() end)
        timeline:gotoFrameAndPlay(0, false)
        first:runAction(timeline)
        copy = timeline:clone()
        second:runAction(copy) -- held, not yet playing: the node is not in the scene
    )");
    // The clone keeps the original's duration.
    EXPECT_EQ(eval("tolua.type(copy) .. ' ' .. copy:getDuration()"), "ccs.ActionTimeline 4");

    // The original and its node go before the copy plays.
    run("first:removeFromParent(); first = nil; timeline = nil");
    // The copy still holds the handler after the original is gone, so the count stays one above
    // `before`.
    testhooks::drainPool();
    EXPECT_EQ(referencedFunctions(), before + 1);
    run("scene:addChild(second)");
    // Once its node is in the scene the copy plays, once, as the original was set to. Six frames
    // pass frame 2 one time, and the copy ends on frame 4.
    testhooks::runFrames(6);
    EXPECT_EQ(eval("table.concat(log, ',') .. ' ' .. copy:getCurrentFrame()"), "go 4")
        << "played once to its end";
    run("second:removeFromParent(); second = nil; copy = nil; log = nil");
    testhooks::drainPool();
    // The reference goes only when the copy is gone as well.
    EXPECT_EQ(referencedFunctions(), before);
}

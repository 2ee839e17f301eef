// A layout's timeline as an action: frames counted at 60 per second between a start and an end frame, once or
// in a loop, and the event frames passed on the way reported to one callback.
#pragma once

#include "2d/Action.h"
#include "base/Vector.h"
#include "studio/timeline/Frame.h"

#include <functional>

namespace cocostudio {
namespace timeline {

class ActionTimeline : public cocos2d::Action {
public:
    typedef std::function<void(Frame*)> FrameEventCallFunc;

    static ActionTimeline* create();

    void setDuration(int duration) { _duration = duration < 0 ? 0 : duration; }
    int getDuration() const { return _duration; }
    // Kept in frame-index order; frames of one index keep their order of addition.
    void addFrame(Frame* frame);
    const cocos2d::Vector<Frame*>& getFrames() const { return _frames; }

    // Plays from startIndex (its events come with the next step) to the end, in a loop unless told otherwise.
    // Indices are clamped to 0..duration.
    void gotoFrameAndPlay(int startIndex);
    void gotoFrameAndPlay(int startIndex, bool loop);
    void gotoFrameAndPlay(int startIndex, int endIndex, bool loop);
    void pause() { _playing = false; }
    void resume() { _playing = true; }
    bool isPlaying() const { return _playing; }
    int getCurrentFrame() const { return _currentFrame; }

    // Replaces the previous callback; the callback may replace or clear it, or stop the timeline.
    void setFrameEventCallFunc(const FrameEventCallFunc& listener) { _frameEventListener = listener; }

    // The same duration and frames, the same callback, and the play last asked for with gotoFrameAndPlay.
    ActionTimeline* clone() const override;
    // A timeline stays on its node when it reaches its end; it is removed with the node or by stopping it.
    bool isDone() const override { return false; }
    void step(float dt) override;

protected:
    ActionTimeline() = default;

    int clampIndex(int index) const;
    void advanceOneFrame();
    // False once the timeline was stopped or paused by a callback.
    bool emitFrameEvents(int frameIndex);

    cocos2d::Vector<Frame*> _frames;
    FrameEventCallFunc _frameEventListener;
    int _duration = 0;
    int _startFrame = 0;
    int _endFrame = 0;
    int _currentFrame = 0;
    float _pendingFrames = 0;  // time that has not yet made a whole frame
    bool _playing = false;
    bool _loop = true;
    bool _startPending = false;   // the start frame's events are due
    bool _playRequested = false;  // gotoFrameAndPlay was called
};

}  // namespace timeline
}  // namespace cocostudio

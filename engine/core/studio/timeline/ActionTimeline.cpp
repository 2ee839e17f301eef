// Timeline playback and its frame events.
#include "studio/timeline/ActionTimeline.h"

#include "base/Autoreleased.h"
#include "studio/StudioLimits.h"

#include <algorithm>
#include <cmath>

namespace cocostudio {
namespace timeline {

ActionTimeline* ActionTimeline::create() {
    return autoreleased(new ActionTimeline());
}

void ActionTimeline::addFrame(Frame* frame) {
    if (!frame) return;
    ssize_t at = _frames.size();
    while (at > 0 && _frames.at(at - 1)->getFrameIndex() > frame->getFrameIndex())
        --at;
    _frames.insert(at, frame);
}

int ActionTimeline::clampIndex(int index) const {
    return std::max(0, std::min(index, _duration));
}

void ActionTimeline::gotoFrameAndPlay(int startIndex) {
    gotoFrameAndPlay(startIndex, true);
}

void ActionTimeline::gotoFrameAndPlay(int startIndex, bool loop) {
    gotoFrameAndPlay(startIndex, _duration, loop);
}

void ActionTimeline::gotoFrameAndPlay(int startIndex, int endIndex, bool loop) {
    _startFrame = clampIndex(startIndex);
    _endFrame = std::max(_startFrame, clampIndex(endIndex));
    _currentFrame = _startFrame;
    _pendingFrames = 0;
    _loop = loop;
    _playing = true;
    _startPending = true;
    _playRequested = true;
}

ActionTimeline* ActionTimeline::clone() const {
    ActionTimeline* copy = create();
    copy->_duration = _duration;
    for (Frame* frame : _frames)
        copy->addFrame(frame->clone());
    // It reports to the same callback and, once this one was told to play, plays the same way from the start
    // (a pause or the end of a single play is where this one is, not how it was set).
    copy->_frameEventListener = _frameEventListener;
    if (_playRequested) copy->gotoFrameAndPlay(_startFrame, _endFrame, _loop);
    return copy;
}

void ActionTimeline::step(float dt) {
    if (!_playing || !_target) return;
    // Held for the step: a callback may drop the last other reference (its node removed).
    retain();
    if (_startPending) {
        _startPending = false;
        if (!emitFrameEvents(_currentFrame)) {
            release();
            return;
        }
    }
    const float frames = dt * static_cast<float>(kFramesPerSecond);
    if (std::isfinite(frames) && frames > 0) _pendingFrames += frames;
    int played = 0;
    while (_playing && _target && _pendingFrames >= 1.0f - kFrameTolerance && played < kMaxFramesPerStep) {
        _pendingFrames -= 1.0f;
        ++played;
        advanceOneFrame();
    }
    if (played == kMaxFramesPerStep) _pendingFrames = 0;
    release();
}

void ActionTimeline::advanceOneFrame() {
    if (_currentFrame < _endFrame) {
        ++_currentFrame;
        if (!emitFrameEvents(_currentFrame)) return;
        // A single play ends on its last frame.
        if (_currentFrame == _endFrame && !_loop) _playing = false;
    } else if (_loop && _endFrame > _startFrame) {
        _currentFrame = _startFrame;
        emitFrameEvents(_currentFrame);
    } else {
        // A one-frame loop has nothing to pass, and a single play of one frame is over.
        _playing = _loop;
        _pendingFrames = 0;
    }
}

bool ActionTimeline::emitFrameEvents(int frameIndex) {
    // A snapshot: a callback may add frames, and the frames live through their callbacks.
    cocos2d::Vector<Frame*> frames = _frames;
    for (Frame* frame : frames) {
        if (static_cast<int>(frame->getFrameIndex()) != frameIndex) continue;
        if (!dynamic_cast<EventFrame*>(frame)) continue;
        FrameEventCallFunc listener = _frameEventListener;
        if (listener) listener(frame);
        if (!_playing || !_target) return false;
    }
    return true;
}

}  // namespace timeline
}  // namespace cocostudio

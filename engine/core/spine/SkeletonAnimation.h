// The animated skeleton node: tracks of animations driven by the node's update, and listeners for what they
// raise.
#pragma once

#include "spine/AnimationState.h"
#include "spine/SkeletonRenderer.h"

#include <functional>
#include <string>

namespace spine {

typedef std::function<void(TrackEntry* entry)> StartListener;
typedef std::function<void(TrackEntry* entry)> InterruptListener;
typedef std::function<void(TrackEntry* entry)> EndListener;
typedef std::function<void(TrackEntry* entry)> DisposeListener;
typedef std::function<void(TrackEntry* entry)> CompleteListener;
typedef std::function<void(TrackEntry* entry, Event* event)> EventListener;

class SkeletonAnimation : public SkeletonRenderer {
public:
    SkeletonAnimation() = default;
    ~SkeletonAnimation() override;

    bool initWithJsonFile(const std::string& skeletonDataFile, const std::string& atlasFile,
                          float scale = 1.0f) override;

    // Null (and a log line) for an animation the skeleton does not have or a negative track.
    TrackEntry* setAnimation(int trackIndex, const std::string& name, bool loop);
    TrackEntry* addAnimation(int trackIndex, const std::string& name, bool loop, float delay = 0);
    TrackEntry* setEmptyAnimation(int trackIndex, float mixDuration);
    TrackEntry* addEmptyAnimation(int trackIndex, float mixDuration, float delay);
    TrackEntry* getCurrent(int trackIndex = 0) const { return _state.getCurrent(trackIndex); }

    // A later call replaces the listener of its kind.
    void setStartListener(const StartListener& listener) { _startListener = listener; }
    void setInterruptListener(const InterruptListener& listener) { _interruptListener = listener; }
    void setEndListener(const EndListener& listener) { _endListener = listener; }
    void setDisposeListener(const DisposeListener& listener) { _disposeListener = listener; }
    void setCompleteListener(const CompleteListener& listener) { _completeListener = listener; }
    void setEventListener(const EventListener& listener) { _eventListener = listener; }

    void onEnter() override;
    // Plays the tracks on and calls the listeners, on the main thread.
    void update(float delta) override;

private:
    void raise(EventType type, TrackEntry* entry, Event* event);

    AnimationState _state;
    StartListener _startListener;
    InterruptListener _interruptListener;
    EndListener _endListener;
    DisposeListener _disposeListener;
    CompleteListener _completeListener;
    EventListener _eventListener;
};

}  // namespace spine

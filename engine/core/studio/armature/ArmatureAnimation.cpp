// Movement playback and its events.
#include "studio/armature/ArmatureAnimation.h"

#include "base/Autoreleased.h"
#include "base/Log.h"
#include "studio/armature/Armature.h"
#include "studio/armature/ArmatureData.h"
#include "studio/armature/Bone.h"
#include "studio/StudioLimits.h"

#include <cmath>
#include <vector>

namespace cocostudio {

// One event collected during an update and reported after the stepping ends; isMovement sends it
// to the movement listener with type and name, otherwise to the frame listener with name, bone and
// originFrame.
struct ArmatureAnimation::Pending {
    bool isMovement;
    MovementEventType type;
    std::string name;  // the movement, or the frame event
    std::string bone;
    int originFrame;
};

ArmatureAnimation* ArmatureAnimation::create(Armature* armature) {
    auto* animation = new ArmatureAnimation();
    animation->_armature = armature;
    return autoreleased(animation);
}

// A different armature drops the current movement, because _movement points into the old
// armature's description, and the serial bump stops any dispatch in progress; passing the same
// armature keeps the playback as it is.
void ArmatureAnimation::setArmature(Armature* armature) {
    if (armature != _armature) {
        _movement = nullptr;
        _playing = false;
        ++_serial;
    }
    _armature = armature;
}

void ArmatureAnimation::play(const std::string& animationName, int /*durationTo*/, int loop) {
    const ArmatureData* data = _armature ? _armature->getArmatureData() : nullptr;
    const MovementData* movement = data ? data->getMovement(animationName) : nullptr;
    if (!movement) {
        cocos2d::log("ArmatureAnimation: armature '%s' has no movement '%s'",
                     _armature ? _armature->getName().c_str() : "", animationName.c_str());
        return;
    }
    _movement = movement;
    // loop -1 takes the movement's own setting, 0 gives false and 2 gives true.
    _loop = loop < 0 ? movement->loop : loop > 0;
    _frame = 0;
    // Time left over from the previous movement is dropped so that the new one starts exactly on
    // frame 0.
    _pendingFrames = 0;
    _playing = true;
    _paused = false;
    _startPending = true;
    // The serial bump makes a dispatch that is still running drop the remaining events of the
    // movement this replaces.
    ++_serial;
}

void ArmatureAnimation::playWithIndex(int animationIndex, int durationTo, int loop) {
    const ArmatureData* data = _armature ? _armature->getArmatureData() : nullptr;
    // Checked before indexing: with 3 movements, index 3 is logged and ignored.
    if (!data || animationIndex < 0 || static_cast<size_t>(animationIndex) >= data->movements.size()) {
        cocos2d::log("ArmatureAnimation: no movement %d", animationIndex);
        return;
    }
    // Plays by name, so when two movements share a name, getMovement's first match plays.
    play(data->movements[static_cast<size_t>(animationIndex)].name, durationTo, loop);
}

// _movement is kept, so getCurrentMovementID still names the stopped movement.
void ArmatureAnimation::stop() {
    _playing = false;
    _startPending = false;
    _pendingFrames = 0;
    ++_serial;
}

std::string ArmatureAnimation::getCurrentMovementID() const {
    return _movement ? _movement->name : std::string();
}

ssize_t ArmatureAnimation::getMovementCount() const {
    const ArmatureData* data = _armature ? _armature->getArmatureData() : nullptr;
    return data ? static_cast<ssize_t>(data->movements.size()) : 0;
}

// Scans every event of the movement; the reader sorts them by frame, so events of one frame come
// in file order. _movement must be set.
void ArmatureAnimation::addFrameEvents(int frame, std::vector<Pending>* events) const {
    for (const FrameEventData& event : _movement->events)
        if (event.frame == frame) events->push_back({false, START, event.name, event.bone, frame});
}

void ArmatureAnimation::update(float dt) {
    if (!_armature || !_movement) return;
    std::vector<Pending> events;
    // START and the events of frame 0 come before any stepping, in the update after play.
    if (_startPending) {
        _startPending = false;
        events.push_back({true, START, _movement->name, std::string(), 0});
        addFrameEvents(0, &events);
    }
    if (_playing && !_paused) {
        const float frames = dt * static_cast<float>(kFramesPerSecond);
        // NaN, infinite, zero or negative dt adds no time.
        if (std::isfinite(frames) && frames > 0) _pendingFrames += frames;
        const int duration = _movement->duration;
        int played = 0;
        // kFrameTolerance lets a nearly whole frame count, and kMaxFramesPerStep caps the frames
        // taken in one update.
        while (_playing && _pendingFrames >= 1.0f - kFrameTolerance && played < kMaxFramesPerStep) {
            _pendingFrames -= 1.0f;
            ++played;
            // Duration 3 played once: frames 1, 2, 3 each report their events, and reaching 3
            // falls through to COMPLETE. Looped: at frame 2 the else branch reports LOOP_COMPLETE
            // and returns to 0, so frame 3 is never entered.
            if (_frame + 1 < duration || (_frame + 1 == duration && !_loop)) {
                ++_frame;
                addFrameEvents(_frame, &events);
                if (_frame < duration) continue;
            } else if (_loop && duration > 0) {
                events.push_back({true, LOOP_COMPLETE, _movement->name, std::string(), 0});
                _frame = 0;
                addFrameEvents(0, &events);
                continue;
            }
            // A single play ends on its last frame; a movement of no frames ends at once.
            events.push_back({true, COMPLETE, _movement->name, std::string(), 0});
            _playing = false;
            _pendingFrames = 0;
        }
        // When the cap is hit, the backlog is dropped so that a long stall is not replayed over
        // later updates.
        if (played == kMaxFramesPerStep) _pendingFrames = 0;
    }
    if (!events.empty()) dispatch(events, _serial);
}

// Needs a non-null _armature, which update checks before it collects events.
void ArmatureAnimation::dispatch(const std::vector<Pending>& events, unsigned int serial) {
    // Both held while scripts run: a callback may drop the armature.
    Armature* armature = _armature;
    armature->retain();
    retain();
    for (const Pending& event : events) {
        // A play, stop or setArmature from an earlier callback ends the reporting here.
        if (_serial != serial || !_armature) break;
        if (event.isMovement) {
            // The callback is called through a copy, so a callback that replaces the listener does
            // not destroy the function that is running.
            MovementEventCallFunc listener = _movementListener;
            if (listener) listener(armature, event.type, event.name);
        } else {
            // A frame event is reported only when the armature finds the bone by name; the last
            // argument is the current frame, which may be past originFrame after a multi-frame
            // step.
            Bone* bone = armature->getBone(event.bone);
            FrameEventCallFunc listener = _frameListener;
            if (bone && listener) listener(bone, event.name, event.originFrame, _frame);
        }
    }
    release();
    armature->release();
}

}  // namespace cocostudio

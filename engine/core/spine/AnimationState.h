// The tracks of a skeleton: which animation plays on each, what is queued after it, and the start,
// interrupt, end, complete, dispose and key events that playing them raises.
#pragma once

#include "spine/SkeletonData.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace spine {

// One animation placed on a track. Empty entries (no animation) fade the track out over their mix duration.
class TrackEntry {
public:
    // Null for an empty entry.
    Animation* getAnimation() const { return _animation; }
    int getTrackIndex() const { return _trackIndex; }
    // Seconds the entry has played.
    float getTrackTime() const { return _trackTime; }
    // Where one pass of the animation ends: its duration, or the mix duration of an empty entry.
    float getAnimationEnd() const { return _animationEnd; }

private:
    friend class AnimationState;

    Animation* _animation = nullptr;
    int _trackIndex = 0;
    float _trackTime = 0.0f;
    float _animationEnd = 0.0f;
    bool _loop = false;
    float _delay = 0.0f;
    bool _started = false;    // its start event has been raised
    bool _advanced = false;   // it has played at least one update
    bool _completed = false;  // a non-looping entry reached its end
};

enum class EventType { Start, Interrupt, End, Complete, Dispose, Event };

class AnimationState {
public:
    // Receives every event; the entry stays valid during the call (after its dispose event it is gone).
    using Sink = std::function<void(EventType, TrackEntry*, Event*)>;

    AnimationState() = default;
    ~AnimationState();
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    // Replaces what the track plays: the current entry is interrupted, ended and disposed, queued entries
    // are disposed. Null for a negative track. The new entry starts with the next update.
    TrackEntry* setAnimation(int trackIndex, Animation* animation, bool loop);
    // Queues the animation after the track's last entry; it takes over `delay` seconds after the start of
    // the entry before it, or, for a delay of 0 or less, at that entry's end plus the delay. On an empty
    // track it plays at once, after waiting the delay.
    TrackEntry* addAnimation(int trackIndex, Animation* animation, bool loop, float delay);
    TrackEntry* setEmptyAnimation(int trackIndex, float mixDuration);
    TrackEntry* addEmptyAnimation(int trackIndex, float mixDuration, float delay);

    TrackEntry* getCurrent(int trackIndex) const;

    // Plays every track on by `delta` seconds. Events that calls since the last update raised come first,
    // then those of this update, in order. Calls the sink makes take effect from the next update on.
    void update(float delta, const Sink& sink);

    // Drops every entry without raising events.
    void clearAll();

private:
    struct Track {
        TrackEntry* current = nullptr;
        std::deque<TrackEntry*> queued;
    };
    struct Raised {
        EventType type;
        TrackEntry* entry;
        Event* event;
    };

    TrackEntry* newEntry(int trackIndex, Animation* animation, bool loop, float end);
    TrackEntry* addEntry(TrackEntry* entry, float delay);
    // Interrupt, end and dispose for an entry that played; only dispose for one that never started.
    void retire(TrackEntry* entry, std::vector<Raised>& out);
    void advance(Track& track, float delta, std::vector<Raised>& out);
    void deliver(const std::vector<Raised>& raised, const Sink& sink);

    std::map<int, Track> _tracks;
    std::vector<Raised> _pending;
    std::vector<std::unique_ptr<TrackEntry>> _entries;  // every entry until its dispose event is delivered
};

}  // namespace spine

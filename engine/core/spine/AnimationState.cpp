// Playing tracks: time, loops, event keys, queued entries and the events each step raises.
#include "spine/AnimationState.h"

#include <algorithm>
#include <cmath>

namespace spine {

namespace {

// A looping entry with a tiny end and a long frame would otherwise raise millions of events in one update.
constexpr double kMaxPassesPerUpdate = 1000;

// NaN and infinities become 0, so a bad delay or mix duration still gives usable arithmetic
// further on.
float finiteOrZero(float f) {
    return std::isfinite(f) ? f : 0.0f;
}

}  // namespace

AnimationState::~AnimationState() {
    clearAll();
}

// No events are raised. Destroying _entries frees every TrackEntry, so any pointer a caller kept
// to an entry dangles afterwards.
void AnimationState::clearAll() {
    _tracks.clear();
    _pending.clear();
    _entries.clear();
}

// _entries owns the entry. The returned pointer stays valid until its Dispose event has been
// delivered or clearAll runs.
TrackEntry* AnimationState::newEntry(int trackIndex, Animation* animation, bool loop, float end) {
    auto entry = std::make_unique<TrackEntry>();
    entry->_animation = animation;
    entry->_trackIndex = trackIndex;
    entry->_loop = loop;
    entry->_animationEnd = end;
    _entries.push_back(std::move(entry));
    return _entries.back().get();
}

// Only events are queued here. deliver frees the entry after the sink sees its Dispose, so
// listeners for Interrupt and End still get a live entry.
void AnimationState::retire(TrackEntry* entry, std::vector<Raised>& out) {
    if (entry->_started) {
        out.push_back({EventType::Interrupt, entry, nullptr});
        out.push_back({EventType::End, entry, nullptr});
    }
    out.push_back({EventType::Dispose, entry, nullptr});
}

TrackEntry* AnimationState::setAnimation(int trackIndex, Animation* animation, bool loop) {
    if (trackIndex < 0 || !animation) return nullptr;
    // operator[] creates the track when the index has none yet.
    Track& track = _tracks[trackIndex];
    for (TrackEntry* queued : track.queued)
        retire(queued, _pending);
    track.queued.clear();
    if (track.current) retire(track.current, _pending);
    track.current = newEntry(trackIndex, animation, loop, animation->getDuration());
    return track.current;
}

TrackEntry* AnimationState::setEmptyAnimation(int trackIndex, float mixDuration) {
    if (trackIndex < 0) return nullptr;
    Track& track = _tracks[trackIndex];
    for (TrackEntry* queued : track.queued)
        retire(queued, _pending);
    track.queued.clear();
    if (track.current) retire(track.current, _pending);
    // The empty entry's end is its mix, so it completes after mix seconds. A negative mix becomes
    // 0.
    float mix = std::max(finiteOrZero(mixDuration), 0.0f);
    track.current = newEntry(trackIndex, nullptr, false, mix);
    return track.current;
}

TrackEntry* AnimationState::addEntry(TrackEntry* entry, float delay) {
    Track& track = _tracks[entry->_trackIndex];
    delay = finiteOrZero(delay);
    // On an empty track the entry plays at once. advance counts this delay down before the entry's
    // time moves.
    if (!track.current) {
        entry->_delay = std::max(delay, 0.0f);
        track.current = entry;
        return entry;
    }
    // The new entry follows the last queued entry, or the current one when nothing is queued.
    TrackEntry* last = track.queued.empty() ? track.current : track.queued.back();
    if (delay <= 0) {
        // From the end of the entry before: the end of its running pass when it loops and plays already.
        const float end = last->_animationEnd;
        const bool playing = last == track.current;
        // Worked example with end 2 and trackTime 5.3. A looping entry gives 2 × (1 + floor(2.65))
        // = 6, the end of its third pass. A non-looping one gives max(2, 5.3) = 5.3, so the next
        // entry takes over at once. A queued one that has not played yet gives 2.
        if (end <= 0)
            delay += playing ? last->_trackTime : 0.0f;
        else if (!playing)
            delay += end;
        else if (last->_loop)
            delay += end * (1.0f + std::floor(last->_trackTime / end));
        else
            delay += std::max(end, last->_trackTime);
        // A negative delay larger than the end would be stored as negative. Clamping to 0 makes
        // the entry take over at the next update.
        delay = std::max(delay, 0.0f);
    }
    entry->_delay = delay;
    track.queued.push_back(entry);
    return entry;
}

TrackEntry* AnimationState::addAnimation(int trackIndex, Animation* animation, bool loop, float delay) {
    if (trackIndex < 0 || !animation) return nullptr;
    return addEntry(newEntry(trackIndex, animation, loop, animation->getDuration()), delay);
}

TrackEntry* AnimationState::addEmptyAnimation(int trackIndex, float mixDuration, float delay) {
    if (trackIndex < 0) return nullptr;
    float mix = std::max(finiteOrZero(mixDuration), 0.0f);
    delay = finiteOrZero(delay);
    // Example: mix 0.5, delay 0, and the entry before is queued with end 2. The delay becomes -0.5
    // + 2 = 1.5, so the fade runs from 1.5 to 2.
    if (delay <= 0) delay -= mix;  // the fade ends where the entry before ends
    TrackEntry* entry = newEntry(trackIndex, nullptr, false, mix);
    return addEntry(entry, delay);
}

TrackEntry* AnimationState::getCurrent(int trackIndex) const {
    auto it = _tracks.find(trackIndex);
    return it == _tracks.end() ? nullptr : it->second.current;
}

void AnimationState::advance(Track& track, float delta, std::vector<Raised>& out) {
    TrackEntry* e = track.current;
    if (!e) return;
    // Start is raised on the first update, even while a delay is still counting down.
    if (!e->_started) {
        e->_started = true;
        out.push_back({EventType::Start, e, nullptr});
    }
    if (e->_delay > 0) {
        e->_delay -= delta;
        if (e->_delay > 0) return;
        // The part of delta past the delay is played. With delay 0.2 and delta 0.5 the delay
        // reaches -0.3, so 0.3 seconds play.
        delta = -e->_delay;
        e->_delay = 0;
    }
    // Keys fire in (from, now]; the first update also takes the keys at 0.
    const double from = e->_advanced ? e->_trackTime : -1.0;
    const double now = static_cast<double>(e->_trackTime) + delta;
    e->_trackTime = static_cast<float>(now);
    const bool first = !e->_advanced;
    e->_advanced = true;
    const double end = e->_animationEnd;
    std::vector<Event>* keys = e->_animation ? &e->_animation->getEvents() : nullptr;

    // Keys placed beyond the entry's end never fire. A key fires when its time plus base lies in
    // (lo, hi].
    auto raiseKeys = [&](double base, double lo, double hi) {
        if (!keys) return;
        for (Event& key : *keys) {
            const double at = base + key.getTime();
            if (key.getTime() <= end && at > lo && at <= hi) out.push_back({EventType::Event, e, &key});
        }
    };

    if (e->_loop) {
        // With no length to loop over, every update completes once. The keys at 0 fire only on the
        // first update.
        if (end <= 0) {
            if (first) raiseKeys(0, from, 0);
            out.push_back({EventType::Complete, e, nullptr});
        } else {
            // Pass numbers stay doubles: a tiny end makes them larger than any integer type.
            const double firstPass = from < 0 ? 0.0 : std::floor(from / end);
            // Example: end 1, from 1.5, now 3.2. firstPass is 1 and passes is floor(3.2) - 1 = 2,
            // so bases 1, 2 and 3 are walked. Complete fires at 2 and 3, but not at 4.
            const double passes = std::min(std::floor(now / end) - firstPass, kMaxPassesPerUpdate);
            for (double i = 0; i <= passes; ++i) {
                const double base = (firstPass + i) * end;
                raiseKeys(base, from, now);
                const double passEnd = base + end;
                if (passEnd > from && passEnd <= now) out.push_back({EventType::Complete, e, nullptr});
            }
        }
    } else if (!e->_completed) {
        // _completed keeps Complete from repeating. With nothing queued, the entry ends and is
        // disposed, and update then erases the emptied track.
        raiseKeys(0, from, now);
        if (end <= now) {
            e->_completed = true;
            out.push_back({EventType::Complete, e, nullptr});
            if (track.queued.empty()) {
                out.push_back({EventType::End, e, nullptr});
                out.push_back({EventType::Dispose, e, nullptr});
                track.current = nullptr;
                return;
            }
        }
    }

    // The next entry's delay is measured on this entry's trackTime. A completed non-looping entry
    // stays current until that time is reached. The delay is then zeroed so advance does not wait
    // again.
    if (!track.queued.empty() && e->_trackTime >= track.queued.front()->_delay) {
        TrackEntry* next = track.queued.front();
        track.queued.pop_front();
        retire(e, out);
        next->_delay = 0;
        track.current = next;
    }
}

void AnimationState::update(float delta, const Sink& sink) {
    // Negative or non-finite frame times play nothing.
    if (!std::isfinite(delta) || delta < 0) delta = 0;
    std::vector<Raised> raised;
    // Swapping empties _pending. Calls made from the sink during deliver therefore queue their
    // events for the next update.
    raised.swap(_pending);
    for (auto& indexAndTrack : _tracks)
        advance(indexAndTrack.second, delta, raised);
    // Emptied tracks are erased, so getCurrent gives null for them and the map does not keep
    // growing.
    for (auto it = _tracks.begin(); it != _tracks.end();) {
        if (!it->second.current && it->second.queued.empty())
            it = _tracks.erase(it);
        else
            ++it;
    }
    deliver(raised, sink);
}

void AnimationState::deliver(const std::vector<Raised>& raised, const Sink& sink) {
    for (const Raised& r : raised) {
        if (sink) sink(r.type, r.entry, r.event);
        if (r.type != EventType::Dispose) continue;
        auto owned = std::find_if(_entries.begin(), _entries.end(),
                                  [&](const std::unique_ptr<TrackEntry>& p) { return p.get() == r.entry; });
        // An entry not found in _entries is skipped; the sink has still been called.
        if (owned != _entries.end()) _entries.erase(owned);
    }
}

}  // namespace spine

// Driving a skeleton's tracks from the frame loop and handing their events to the listeners.
#include "spine/SkeletonAnimation.h"

#include "base/Log.h"

namespace spine {

SkeletonAnimation::~SkeletonAnimation() {
    // Entries still playing go without events: nothing may be called on a dying node.
    _state.clearAll();
}

bool SkeletonAnimation::initWithJsonFile(const std::string& skeletonDataFile, const std::string& atlasFile,
                                         float scale) {
    _state.clearAll();
    bool ok = SkeletonRenderer::initWithJsonFile(skeletonDataFile, atlasFile, scale);
    scheduleUpdate();  // paused until the node enters a running scene
    return ok;
}

void SkeletonAnimation::onEnter() {
    SkeletonRenderer::onEnter();
    // A cleanup on an earlier removal dropped the update.
    scheduleUpdate();
}

TrackEntry* SkeletonAnimation::setAnimation(int trackIndex, const std::string& name, bool loop) {
    Animation* animation = _skeletonData ? _skeletonData->findAnimation(name) : nullptr;
    if (!animation) {
        cocos2d::log("spine: animation not found: %s", name.c_str());
        return nullptr;
    }
    return _state.setAnimation(trackIndex, animation, loop);
}

TrackEntry* SkeletonAnimation::addAnimation(int trackIndex, const std::string& name, bool loop, float delay) {
    Animation* animation = _skeletonData ? _skeletonData->findAnimation(name) : nullptr;
    if (!animation) {
        cocos2d::log("spine: animation not found: %s", name.c_str());
        return nullptr;
    }
    return _state.addAnimation(trackIndex, animation, loop, delay);
}

TrackEntry* SkeletonAnimation::setEmptyAnimation(int trackIndex, float mixDuration) {
    return _state.setEmptyAnimation(trackIndex, mixDuration);
}

TrackEntry* SkeletonAnimation::addEmptyAnimation(int trackIndex, float mixDuration, float delay) {
    return _state.addEmptyAnimation(trackIndex, mixDuration, delay);
}

void SkeletonAnimation::update(float delta) {
    SkeletonRenderer::update(delta);
    retain();  // a listener may take the node out of the scene
    _state.update(delta,
                  [this](EventType type, TrackEntry* entry, Event* event) { raise(type, entry, event); });
    release();
}

void SkeletonAnimation::raise(EventType type, TrackEntry* entry, Event* event) {
    // Copies: a listener may replace itself while it runs.
    switch (type) {
        case EventType::Start:
            if (StartListener l = _startListener) l(entry);
            break;
        case EventType::Interrupt:
            if (InterruptListener l = _interruptListener) l(entry);
            break;
        case EventType::End:
            if (EndListener l = _endListener) l(entry);
            break;
        case EventType::Complete:
            if (CompleteListener l = _completeListener) l(entry);
            break;
        case EventType::Dispose:
            if (DisposeListener l = _disposeListener) l(entry);
            break;
        case EventType::Event:
            if (EventListener l = _eventListener) l(entry, event);
            break;
    }
}

}  // namespace spine

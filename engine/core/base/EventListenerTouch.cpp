// Touch listeners; the dispatcher calls their callbacks directly.
#include "base/EventListenerTouch.h"

#include "base/Autoreleased.h"

namespace cocos2d {

// The two touch listener kinds get distinct IDs and types, so each kind is registered separately.
const std::string EventListenerTouchOneByOne::LISTENER_ID = "__cc_touch_one_by_one";
const std::string EventListenerTouchAllAtOnce::LISTENER_ID = "__cc_touch_all_at_once";

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    return autoreleasedIfInit(new EventListenerTouchOneByOne(), &EventListenerTouchOneByOne::init);
}

bool EventListenerTouchOneByOne::init() {
    // No base callback is given: touch phases go to the per-phase members, which the dispatcher
    // reads directly.
    return EventListener::init(Type::TOUCH_ONE_BY_ONE, LISTENER_ID, nullptr);
}

EventListenerTouchOneByOne* EventListenerTouchOneByOne::clone() {
    auto* ret = create();
    // A clone copies the four callbacks and the swallow flag but not _claimedTouches, so it starts
    // with no touches claimed.
    ret->onTouchBegan = onTouchBegan;
    ret->onTouchMoved = onTouchMoved;
    ret->onTouchEnded = onTouchEnded;
    ret->onTouchCancelled = onTouchCancelled;
    ret->_needSwallow = _needSwallow;
    return ret;
}

EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::create() {
    return autoreleasedIfInit(new EventListenerTouchAllAtOnce(), &EventListenerTouchAllAtOnce::init);
}

bool EventListenerTouchAllAtOnce::init() {
    // Like the one-by-one listener, it passes no base callback; its per-phase members are read
    // directly.
    return EventListener::init(Type::TOUCH_ALL_AT_ONCE, LISTENER_ID, nullptr);
}

bool EventListenerTouchAllAtOnce::checkAvailable() {
    // The one-by-one listener needs onTouchBegan, but this one is available with any one of its
    // four callbacks.
    return onTouchesBegan || onTouchesMoved || onTouchesEnded || onTouchesCancelled;
}

EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::clone() {
    // Copies the four callbacks only, since this kind keeps no other state.
    auto* ret = create();
    ret->onTouchesBegan = onTouchesBegan;
    ret->onTouchesMoved = onTouchesMoved;
    ret->onTouchesEnded = onTouchesEnded;
    ret->onTouchesCancelled = onTouchesCancelled;
    return ret;
}

}  // namespace cocos2d

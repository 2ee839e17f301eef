// Easing actions.
#include "2d/ActionEase.h"

#include "base/Autoreleased.h"

namespace cocos2d {

// The duration comes from the inner action. The new action is retained before the old one is
// released, so re-initialising with the same action cannot free it.
bool ActionEase::initWithAction(ActionInterval* action) {
    if (!action) return false;
    initWithDuration(action->getDuration());
    action->retain();
    if (_inner) _inner->release();
    _inner = action;
    return true;
}

ActionEase::~ActionEase() {
    if (_inner) _inner->release();
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _inner->startWithTarget(target);
}

// The inner action stops before the base clears this action's target.
void ActionEase::stop() {
    if (_inner) _inner->stop();
    ActionInterval::stop();
}

void ActionEase::update(float time) {
    _inner->update(time);
}

EaseBackOut* EaseBackOut::create(ActionInterval* action) {
    return autoreleasedIfInit(new EaseBackOut(), &EaseBackOut::initWithAction, action);
}

void EaseBackOut::update(float time) {
    const float overshoot = 1.70158f;
    float t = time - 1;
    _inner->update(t * t * ((overshoot + 1) * t + overshoot) + 1);
}

// The inner action is cloned too, so the copy never shares it.
EaseBackOut* EaseBackOut::clone() const {
    return create(_inner->clone());
}

}  // namespace cocos2d

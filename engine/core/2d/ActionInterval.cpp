// Interval actions.
#include "2d/ActionInterval.h"

#include "2d/ActionInstant.h"
#include "2d/Node.h"
#include "base/Autoreleased.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace cocos2d {

namespace {
// Pads a one-action sequence.
class ExtraAction : public ActionInstant {
public:
    // Running it does nothing, because the base update is empty. It only fills the second slot
    // when a Sequence or Spawn is built from a single action.
    static ExtraAction* create() { return autoreleased(new ExtraAction()); }
    ExtraAction* clone() const override { return create(); }
    ExtraAction* reverse() const override { return create(); }
};

}  // namespace

// ---- ActionInterval ----

bool ActionInterval::initWithDuration(float d) {
    // Negative durations are clamped to 0. A zero duration makes step jump straight to time 1.
    _duration = std::max(0.0f, d);
    _elapsed = 0;
    _firstTick = true;
    _done = false;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    _elapsed = 0;
    // These are reset so a restarted action begins again from time 0.
    _firstTick = true;
    _done = false;
}

void ActionInterval::step(float dt) {
    // The first step after start ignores dt and plays time 0, so the target shows its start state
    // before any time passes. For example, step(0.016) on the first frame still gives t = 0.
    if (_firstTick) {
        _firstTick = false;
        _elapsed = 0;
    } else {
        _elapsed += dt;
    }
    // Normalised time: 0.5 s elapsed over a 2 s duration gives 0.25. The value is clamped to [0,
    // 1], and a duration at or below FLT_EPSILON goes straight to 1.
    float t = _duration > FLT_EPSILON ? std::max(0.0f, std::min(1.0f, _elapsed / _duration)) : 1.0f;
    // Raising _elapsed to at least the duration makes isDone (elapsed >= duration) hold whenever t
    // has reached 1.
    if (t >= 1.0f) _elapsed = std::max(_elapsed, _duration);
    retain();  // the update may remove the target and with it this action
    update(t);
    release();
}

// ---- Sequence ----

Sequence* Sequence::createWithTwoActions(FiniteTimeAction* actionOne, FiniteTimeAction* actionTwo) {
    // Returns null if either action is null.
    if (!actionOne || !actionTwo) return nullptr;
    return autoreleasedIfInit(new Sequence(), &Sequence::initWithTwoActions, actionOne, actionTwo);
}

Sequence* Sequence::create(const Vector<FiniteTimeAction*>& arrayOfActions) {
    if (arrayOfActions.empty()) return nullptr;
    FiniteTimeAction* prev = arrayOfActions.at(0);
    // A single action is paired with an ExtraAction, so the result is still a two-slot Sequence.
    if (arrayOfActions.size() == 1) return createWithTwoActions(prev, ExtraAction::create());
    // Builds a left-leaning chain: [a, b, c] becomes Sequence(Sequence(a, b), c), and the
    // durations add up along the way.
    for (ssize_t i = 1; i < arrayOfActions.size(); ++i)
        prev = createWithTwoActions(prev, arrayOfActions.at(i));
    return static_cast<Sequence*>(prev);
}

Sequence::~Sequence() {
    if (_actions[0]) _actions[0]->release();
    if (_actions[1]) _actions[1]->release();
}

bool Sequence::initWithTwoActions(FiniteTimeAction* actionOne, FiniteTimeAction* actionTwo) {
    // The total duration is the sum: a 1 s action followed by a 2 s action gives 3 s.
    initWithDuration(actionOne->getDuration() + actionTwo->getDuration());
    setRetained(_actions[0], actionOne);
    setRetained(_actions[1], actionTwo);
    return true;
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // _split is the first action's share of the total; 1 s then 2 s gives 1/3. A zero total makes
    // _split 0, so every t goes to the second action.
    _split = _duration > FLT_EPSILON ? _actions[0]->getDuration() / _duration : 0.0f;
    // -1 means neither child has been started yet for this run.
    _last = -1;
}

void Sequence::stop() {
    // Only the child currently running is stopped.
    if (_last != -1 && _actions[_last]) _actions[_last]->stop();
    ActionInterval::stop();
}

bool Sequence::isDone() const {
    // The sequence is done only once the second child has been reached, not merely when the time
    // has run out.
    return ActionInterval::isDone() && _last == 1;
}

void Sequence::update(float t) {
    Node* target = _target;
    if (!target) return;
    int found = 0;
    float newT = 0;
    if (t < _split) {
        found = 0;
        // t is rescaled within the first part: with a split of 1/3, t = 1/6 gives 0.5.
        newT = _split != 0 ? t / _split : 1;
        if (_last == 1) {  // going backwards (a reversed repeat)
            _actions[1]->update(0);
            _actions[1]->stop();
        }
    } else {
        found = 1;
        // With a split of 1/3, t = 2/3 gives (2/3 - 1/3) / (2/3) = 0.5. A split of 1 means the
        // second child has no duration, so it gets 1.
        newT = _split == 1 ? 1 : (t - _split) / (1 - _split);
        if (_last == -1) {
            // The first action was skipped over by a long frame: run it to its end first.
            _actions[0]->startWithTarget(target);
            _actions[0]->update(1.0f);
            _actions[0]->stop();
        } else if (_last == 0) {
            // The first child was running, so it is finished at time 1 before control passes to
            // the second.
            _actions[0]->update(1.0f);
            _actions[0]->stop();
        }
        if (!_target) return;  // the first action removed the target and stopped this sequence
    }
    // A child that is current and already done gets no further updates on later ticks.
    if (found == _last && _actions[found]->isDone()) return;
    // A child is started each time the sequence switches to it, so dropping back below the split
    // restarts the first child.
    if (found != _last) _actions[found]->startWithTarget(target);
    _last = found;
    _actions[found]->update(newT);
}

Sequence* Sequence::clone() const {
    return createWithTwoActions(_actions[0]->clone(), _actions[1]->clone());
}

Sequence* Sequence::reverse() const {
    // Reversing swaps the order: Sequence(a, b) becomes Sequence(reverse b, reverse a). The result
    // is null if either child has no reverse.
    FiniteTimeAction* r1 = _actions[1]->reverse();
    FiniteTimeAction* r0 = _actions[0]->reverse();
    return r0 && r1 ? createWithTwoActions(r1, r0) : nullptr;
}

// ---- Spawn ----

Spawn* Spawn::createWithTwoActions(FiniteTimeAction* action1, FiniteTimeAction* action2) {
    if (!action1 || !action2) return nullptr;
    return autoreleasedIfInit(new Spawn(), &Spawn::initWithTwoActions, action1, action2);
}

Spawn* Spawn::create(const Vector<FiniteTimeAction*>& arrayOfActions) {
    if (arrayOfActions.empty()) return nullptr;
    FiniteTimeAction* prev = arrayOfActions.at(0);
    if (arrayOfActions.size() == 1) return createWithTwoActions(prev, ExtraAction::create());
    for (ssize_t i = 1; i < arrayOfActions.size(); ++i)
        prev = createWithTwoActions(prev, arrayOfActions.at(i));
    return static_cast<Spawn*>(prev);
}

Spawn::~Spawn() {
    if (_one) _one->release();
    if (_two) _two->release();
}

bool Spawn::initWithTwoActions(FiniteTimeAction* action1, FiniteTimeAction* action2) {
    float d1 = action1->getDuration(), d2 = action2->getDuration();
    // The duration is the longer of the two. For example, 1 s and 3 s give 3 s, and the 1 s action
    // is replaced below by Sequence(action, a 2 s DelayTime).
    initWithDuration(std::max(d1, d2));
    setRetained(_one, action1);
    setRetained(_two, action2);
    // The shorter one is padded with a delay so both end together.
    if (d1 > d2)
        setRetained(_two, static_cast<FiniteTimeAction*>(
                              Sequence::createWithTwoActions(action2, DelayTime::create(d1 - d2))));
    else if (d1 < d2)
        setRetained(_one, static_cast<FiniteTimeAction*>(
                              Sequence::createWithTwoActions(action1, DelayTime::create(d2 - d1))));
    return true;
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Both children start at the same moment on the same target.
    _one->startWithTarget(target);
    _two->startWithTarget(target);
}

void Spawn::stop() {
    _one->stop();
    _two->stop();
    ActionInterval::stop();
}

void Spawn::update(float t) {
    // Both children get the same t, which works because the padding gave them equal durations.
    if (_one && _target) _one->update(t);
    if (_two && _target) _two->update(t);
}

Spawn* Spawn::clone() const {
    return createWithTwoActions(_one->clone(), _two->clone());
}

Spawn* Spawn::reverse() const {
    FiniteTimeAction* r1 = _one->reverse();
    FiniteTimeAction* r2 = _two->reverse();
    // The order is kept, since the two children run side by side.
    return r1 && r2 ? createWithTwoActions(r1, r2) : nullptr;
}

// ---- DelayTime ----

DelayTime* DelayTime::create(float d) {
    return autoreleasedIfInit(new DelayTime(), &DelayTime::initWithDuration, d);
}

// ---- ScaleTo / ScaleBy ----

ScaleTo* ScaleTo::create(float duration, float s) {
    return create(duration, s, s);
}

ScaleTo* ScaleTo::create(float duration, float sx, float sy) {
    return autoreleasedIfInit(new ScaleTo(), &ScaleTo::initWithDuration, duration, sx, sy);
}

bool ScaleTo::initWithDuration(float duration, float sx, float sy) {
    ActionInterval::initWithDuration(duration);
    _endScaleX = sx;
    _endScaleY = sy;
    return true;
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The start scale is read when the action starts, so ScaleTo works from whatever scale the
    // node has at that moment.
    _startScaleX = target->getScaleX();
    _startScaleY = target->getScaleY();
    _deltaX = _endScaleX - _startScaleX;
    _deltaY = _endScaleY - _startScaleY;
}

void ScaleTo::update(float time) {
    if (!_target) return;
    // Scaling is linear: from 1 to 3, time 0.5 gives 2.
    _target->setScaleX(_startScaleX + _deltaX * time);
    _target->setScaleY(_startScaleY + _deltaY * time);
}

ScaleTo* ScaleTo::clone() const {
    return create(_duration, _endScaleX, _endScaleY);
}

ScaleBy* ScaleBy::create(float duration, float s) {
    return create(duration, s, s);
}

ScaleBy* ScaleBy::create(float duration, float sx, float sy) {
    return autoreleasedIfInit(new ScaleBy(), &ScaleBy::initWithDuration, duration, sx, sy);
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // ScaleBy multiplies the start scale: a start of 2 with a factor of 1.5 gives a delta of 1,
    // ending at 3.
    _deltaX = _startScaleX * _endScaleX - _startScaleX;
    _deltaY = _startScaleY * _endScaleY - _startScaleY;
}

ScaleBy* ScaleBy::clone() const {
    return create(_duration, _endScaleX, _endScaleY);
}

ScaleBy* ScaleBy::reverse() const {
    // The reverse uses reciprocal factors, so 2 becomes 0.5. A zero factor stays 0.
    return create(_duration, _endScaleX != 0 ? 1 / _endScaleX : 0, _endScaleY != 0 ? 1 / _endScaleY : 0);
}

// ---- FadeTo / FadeOut ----

FadeTo* FadeTo::create(float duration, GLubyte opacity) {
    return autoreleasedIfInit(new FadeTo(), &FadeTo::initWithDuration, duration, opacity);
}

bool FadeTo::initWithDuration(float duration, GLubyte opacity) {
    ActionInterval::initWithDuration(duration);
    _toOpacity = opacity;
    return true;
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _fromOpacity = target->getOpacity();
}

void FadeTo::update(float time) {
    if (!_target) return;
    // The blend is computed in float and then cast. From 255 to 0 at time 0.5 gives 127.5, which
    // truncates to 127.
    _target->setOpacity(static_cast<GLubyte>(_fromOpacity + (_toOpacity - _fromOpacity) * time));
}

FadeTo* FadeTo::clone() const {
    return create(_duration, _toOpacity);
}

FadeOut* FadeOut::create(float d) {
    // FadeOut is FadeTo with a target opacity of 0.
    return autoreleasedIfInit(new FadeOut(), &FadeOut::initWithDuration, d, GLubyte{0});
}

FadeOut* FadeOut::clone() const {
    return create(_duration);
}

// ---- RepeatForever ----

RepeatForever* RepeatForever::create(ActionInterval* action) {
    if (!action) return nullptr;
    return autoreleasedIfInit(new RepeatForever(), &RepeatForever::initWithAction, action);
}

RepeatForever::~RepeatForever() {
    if (_innerAction) _innerAction->release();
}

bool RepeatForever::initWithAction(ActionInterval* action) {
    setRetained(_innerAction, action);
    return true;
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _innerAction->startWithTarget(target);
}

// RepeatForever overrides step rather than update, so it drives the inner action's own clock.
void RepeatForever::step(float dt) {
    Node* target = _target;
    // This retain keeps the action alive if the inner step removes it from its manager.
    retain();
    _innerAction->step(dt);
    // The restart is skipped when _target has become null during the inner step.
    if (_target && _innerAction->isDone()) {
        // The overshoot past the end carries into the next cycle: an inner duration of 1 s with
        // 1.3 s elapsed gives 0.3. Overshoots longer than one full duration keep only the
        // remainder, so 2.5 becomes 0.5.
        float diff = _innerAction->getElapsed() - _innerAction->getDuration();
        float d = _innerAction->getDuration();
        if (d > FLT_EPSILON && diff > d) diff = std::fmod(diff, d);
        _innerAction->startWithTarget(target);
        // step(0) uses up the first tick, which ignores dt, so the following step(diff) really
        // advances by diff.
        _innerAction->step(0.0f);
        _innerAction->step(diff);
    }
    release();
}

RepeatForever* RepeatForever::clone() const {
    return create(_innerAction->clone());
}

RepeatForever* RepeatForever::reverse() const {
    ActionInterval* r = _innerAction->reverse();
    return r ? create(r) : nullptr;
}

}  // namespace cocos2d

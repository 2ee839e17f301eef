// Instant actions.
#include "2d/ActionInstant.h"

#include "2d/Node.h"
#include "base/Autoreleased.h"
#include "base/ScriptSupport.h"

namespace cocos2d {

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    // Resetting _done lets the same action be started and run again after an earlier run.
    _done = false;
}

void ActionInstant::step(float /*dt*/) {
    // Keeps the action alive if its own callback drops the last other reference (e.g. by stopping it).
    retain();
    // _done is set before update, so the action already reads as done while its callback runs. The
    // time passed is always 1, whatever dt was.
    _done = true;
    update(1);
    release();
}

// The base update does nothing; subclasses put their one-shot effect here.
void ActionInstant::update(float /*time*/) {}

// ---- CallFunc ----

CallFunc* CallFunc::create(const std::function<void()>& func) {
    return autoreleasedIfInit(new CallFunc(), &CallFunc::initWithFunction, func);
}

bool CallFunc::initWithFunction(const std::function<void()>& func) {
    _function = func;
    return true;
}

void CallFunc::sendScriptEvent() {
    ScriptEngineProtocol* engine = ScriptEngineManager::getScriptEngineIfExists();
    if (!engine) return;
    BasicScriptData data(this, _target);
    ScriptEvent event(kCallFuncEvent, &data);
    engine->sendEvent(&event);
}

void CallFunc::execute() {
    // With no native function, the action falls back to the script event, which does nothing when
    // no script engine exists.
    if (_function) {
        auto fn = _function;  // the function may replace itself
        fn();
    } else {
        sendScriptEvent();
    }
}

void CallFunc::update(float /*time*/) {
    execute();
}

CallFunc* CallFunc::clone() const {
    return create(_function);
}

CallFunc* CallFunc::reverse() const {
    // A function call has no direction, so its reverse is the same call again.
    return clone();
}

// ---- CallFuncN ----

CallFuncN* CallFuncN::create(const std::function<void(Node*)>& func) {
    return autoreleasedIfInit(new CallFuncN(), &CallFuncN::initWithFunction, func);
}

bool CallFuncN::initWithFunction(const std::function<void(Node*)>& func) {
    _functionN = func;
    return true;
}

void CallFuncN::execute() {
    if (_functionN) {
        auto fn = _functionN;
        // The callable gets _target, the node this action was started on.
        fn(_target);
    } else {
        // With no node callable, this behaves as a plain CallFunc: it runs _function, or sends the
        // script event.
        CallFunc::execute();
    }
}

CallFuncN* CallFuncN::clone() const {
    // The copy keeps whichever kind of callable this one holds. It takes the node form when set,
    // otherwise the plain _function through the base init.
    return autoreleasedIfInit(new CallFuncN(), [this](CallFuncN* copy) {
        if (_functionN) return copy->initWithFunction(_functionN);
        return copy->CallFunc::initWithFunction(_function);
    });
}

// ---- RemoveSelf ----

RemoveSelf* RemoveSelf::create(bool isNeedCleanUp) {
    return autoreleasedIfInit(new RemoveSelf(), &RemoveSelf::init, isNeedCleanUp);
}

bool RemoveSelf::init(bool isNeedCleanUp) {
    _isNeedCleanUp = isNeedCleanUp;
    return true;
}

void RemoveSelf::update(float /*time*/) {
    // Does nothing when the action has no target.
    if (_target) _target->removeFromParentAndCleanup(_isNeedCleanUp);
}

RemoveSelf* RemoveSelf::clone() const {
    return create(_isNeedCleanUp);
}

RemoveSelf* RemoveSelf::reverse() const {
    // A removal cannot be undone, so the reverse removes again with the same cleanup flag.
    return create(_isNeedCleanUp);
}

}  // namespace cocos2d

// Builder sequences and their callbacks.
#include "cocosbuilder/CCBAnimationManager.h"

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Node.h"
#include "base/Autoreleased.h"
#include "base/Log.h"

namespace cocosbuilder {

namespace {
// The tag of the action that plays a sequence on the root node.
constexpr int kSequenceActionTag = 0x0CCB5E0;
}  // namespace

// Hands back a new manager already autoreleased, so the caller must retain it to keep it past the
// current frame.
CCBAnimationManager* CCBAnimationManager::create() {
    return autoreleased(new CCBAnimationManager());
}

// Each stored call-func was retained in setCallFunc, so each is released once here. The callback
// nodes are held by a cocos2d::Vector, which releases them itself.
CCBAnimationManager::~CCBAnimationManager() {
    for (auto& entry : _callFuncs)
        entry.second->release();
}

// The three lists are kept in step, so index i of each describes one callback. Duplicate names and
// nodes are kept as given.
void CCBAnimationManager::addDocumentCallback(cocos2d::Node* node, const std::string& name,
                                              int controlEvents) {
    _documentCallbackNames.push_back(name);
    _documentCallbackNodes.pushBack(node);
    _documentCallbackControlEvents.push_back(controlEvents);
}

// Names come out sequence by sequence, each in its stored order. A name used by two sequences
// appears twice.
std::vector<std::string> CCBAnimationManager::getKeyframeCallbacks() const {
    std::vector<std::string> names;
    for (const BuilderSequence& sequence : _sequences)
        for (const auto& callback : sequence.callbacks)
            names.push_back(callback.second);
    return names;
}

// A linear scan where the first sequence with the name wins, so a later duplicate can never be
// found by name.
int CCBAnimationManager::getSequenceId(const std::string& name) const {
    for (size_t i = 0; i < _sequences.size(); ++i)
        if (_sequences[i].name == name) return static_cast<int>(i);
    return -1;
}

// Re-setting the pointer already stored retains it and then releases it, so its count ends where
// it began.
void CCBAnimationManager::setCallFunc(cocos2d::CallFunc* callFunc, const std::string& callbackNamed) {
    auto it = _callFuncs.find(callbackNamed);
    if (it != _callFuncs.end()) {
        // Released after the new one is in place: the old may be the only holder of the new.
        cocos2d::CallFunc* old = it->second;
        if (callFunc) {
            callFunc->retain();
            it->second = callFunc;
        } else {
            _callFuncs.erase(it);
        }
        old->release();
        return;
    }
    // Passing null for a name that has no entry changes nothing.
    if (!callFunc) return;
    callFunc->retain();
    _callFuncs[callbackNamed] = callFunc;
}

cocos2d::CallFunc* CCBAnimationManager::getCallFunc(const std::string& callbackNamed) const {
    auto it = _callFuncs.find(callbackNamed);
    return it == _callFuncs.end() ? nullptr : it->second;
}

// A tween of 0 means no blend from the sequence playing now.
void CCBAnimationManager::runAnimationsForSequenceNamed(const std::string& name) {
    runAnimationsForSequenceNamedTweenDuration(name, 0);
}

void CCBAnimationManager::runAnimationsForSequenceNamedTweenDuration(const std::string& name,
                                                                     float tweenDuration) {
    const int id = getSequenceId(name);
    if (id < 0) {
        cocos2d::log("CCBAnimationManager: no sequence '%s'", name.c_str());
        return;
    }
    runAnimationsForSequenceIdTweenDuration(id, tweenDuration);
}

// For callbacks at 0.5, 0.5 and 2.0 with a duration of 3, the steps are: delay 0.5, copy, copy,
// delay 1.5, copy, delay 1.0, then the step that clears the name. A callback with no registered
// action adds nothing and leaves the time cursor where it was.
void CCBAnimationManager::runAnimationsForSequenceIdTweenDuration(int sequenceId, float /*tweenDuration*/) {
    if (sequenceId < 0 || static_cast<size_t>(sequenceId) >= _sequences.size() || !_rootNode) {
        cocos2d::log("CCBAnimationManager: no sequence %d to play", sequenceId);
        return;
    }
    const BuilderSequence& sequence = _sequences[static_cast<size_t>(sequenceId)];
    cocos2d::Vector<cocos2d::FiniteTimeAction*> steps;
    float at = 0;
    for (const auto& callback : sequence.callbacks) {
        cocos2d::CallFunc* callFunc = getCallFunc(callback.second);
        if (!callFunc) continue;
        // Each callback runs a clone, so the registered action can be replaced or played again
        // without touching a run already under way.
        cocos2d::CallFunc* copy = callFunc->clone();
        if (!copy) continue;
        if (callback.first > at) steps.pushBack(cocos2d::DelayTime::create(callback.first - at));
        at = callback.first;
        steps.pushBack(copy);
    }
    // The trailing delay makes the action last the sequence's full duration. No delay is added
    // when a callback falls at or after the end.
    if (sequence.duration > at) steps.pushBack(cocos2d::DelayTime::create(sequence.duration - at));
    // The holder keeps the manager for the closing step: a script may replace the root's user object
    // meanwhile.
    cocos2d::Vector<CCBAnimationManager*> holder;
    holder.pushBack(this);
    steps.pushBack(cocos2d::CallFunc::create([holder]() { holder.at(0)->_runningSequenceName.clear(); }));
    // The running action is stopped under the shared tag, so its closing step never runs. The name
    // is overwritten just below.
    _rootNode->stopActionByTag(kSequenceActionTag);
    cocos2d::Sequence* action = cocos2d::Sequence::create(steps);
    // When no action is made, nothing plays and the running name keeps its old value.
    if (!action) return;
    action->setTag(kSequenceActionTag);
    _runningSequenceName = sequence.name;
    _rootNode->runAction(action);
}

}  // namespace cocosbuilder

// The action bases: an action drives a target node over time; finite actions have a duration.
#pragma once

#include "base/Ref.h"

namespace cocos2d {

class Node;

class Action : public Ref, public Clonable {
public:
    static const int INVALID_TAG = -1;

    Action* clone() const override = 0;
    // A null result means the action cannot be reversed.
    virtual Action* reverse() const { return nullptr; }

    virtual bool isDone() const { return true; }
    virtual void startWithTarget(Node* target);
    // Called when the action finishes or is removed; the target is forgotten.
    virtual void stop();
    // Advances by dt seconds.
    virtual void step(float dt);
    // time is 0 at the start and 1 at the end.
    virtual void update(float time);

    Node* getTarget() const { return _target; }
    void setTarget(Node* target) { _target = target; }
    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }

protected:
    Action() = default;

    Node* _target = nullptr;  // not retained: the action manager holds the target while it runs actions
    int _tag = INVALID_TAG;
};

class FiniteTimeAction : public Action {
public:
    float getDuration() const { return _duration; }
    void setDuration(float duration) { _duration = duration; }

    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override { return nullptr; }

protected:
    FiniteTimeAction() = default;
    float _duration = 0;
};

}  // namespace cocos2d

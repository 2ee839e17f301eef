// Actions that run over a duration: sequences, spawns, delays, scaling, fading, endless repetition.
#pragma once

#include "2d/Action.h"
#include "base/Types.h"
#include "base/Vector.h"

namespace cocos2d {

// step turns elapsed seconds into a 0-to-1 time that it passes to update. Subclasses provide
// update and clone, and a null reverse means the action cannot be reversed.
class ActionInterval : public FiniteTimeAction {
public:
    float getElapsed() const { return _elapsed; }
    bool initWithDuration(float d);

    // A zero-duration action reads as done even before its first step, since 0 >= 0.
    bool isDone() const override { return _elapsed >= _duration; }
    void step(float dt) override;
    void startWithTarget(Node* target) override;
    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override { return nullptr; }

protected:
    ActionInterval() = default;
    float _elapsed = 0;
    // While set, the next step plays time 0 and ignores its dt.
    bool _firstTick = true;
    bool _done = false;
};

// Runs actions one after the other.
class Sequence : public ActionInterval {
public:
    // Null when the list is empty.
    static Sequence* create(const Vector<FiniteTimeAction*>& arrayOfActions);
    // Returns null when either action is null.
    static Sequence* createWithTwoActions(FiniteTimeAction* actionOne, FiniteTimeAction* actionTwo);
    // create(a, b, c) collects its arguments into a list and builds the same left-leaning chain as
    // the Vector overload.
    template <class... A>
    static Sequence* create(FiniteTimeAction* first, A*... rest) {
        Vector<FiniteTimeAction*> v;
        v.pushBack(first);
        (v.pushBack(rest), ...);
        return create(v);
    }

    Sequence() = default;
    ~Sequence() override;
    bool initWithTwoActions(FiniteTimeAction* actionOne, FiniteTimeAction* actionTwo);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    bool isDone() const override;
    Sequence* clone() const override;
    Sequence* reverse() const override;

private:
    // _actions[0] runs first. Both children are retained and released in the destructor.
    FiniteTimeAction* _actions[2] = {nullptr, nullptr};
    // The fraction of normalised time given to the first child.
    float _split = 0;
    // -1 before any child has started in this run; otherwise 0 or 1 for the child that was last
    // updated.
    int _last = -1;
};

// Runs actions at the same time; lasts as long as the longest.
class Spawn : public ActionInterval {
public:
    // Null when the list is empty.
    static Spawn* create(const Vector<FiniteTimeAction*>& arrayOfActions);
    static Spawn* createWithTwoActions(FiniteTimeAction* action1, FiniteTimeAction* action2);

    Spawn() = default;
    ~Spawn() override;
    bool initWithTwoActions(FiniteTimeAction* action1, FiniteTimeAction* action2);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Spawn* clone() const override;
    Spawn* reverse() const override;

private:
    // After init, both children have the same duration, because the shorter one is padded with a
    // delay.
    FiniteTimeAction* _one = nullptr;
    FiniteTimeAction* _two = nullptr;
};

class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float d);
    // Only waits; it changes nothing on the target.
    void update(float /*time*/) override {}
    DelayTime* clone() const override { return create(_duration); }
    DelayTime* reverse() const override { return create(_duration); }
};

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float s);
    static ScaleTo* create(float duration, float sx, float sy);
    bool initWithDuration(float duration, float sx, float sy);

    void startWithTarget(Node* target) override;
    void update(float time) override;
    ScaleTo* clone() const override;

protected:
    // These are read from the target in startWithTarget.
    float _startScaleX = 1, _startScaleY = 1;
    // ScaleTo holds end scales here; ScaleBy uses the same fields for multiplying factors.
    float _endScaleX = 1, _endScaleY = 1;
    // end minus start for ScaleTo; ScaleBy recomputes these as start times (factor - 1).
    float _deltaX = 0, _deltaY = 0;
};

class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float s);
    static ScaleBy* create(float duration, float sx, float sy);

    void startWithTarget(Node* target) override;
    ScaleBy* clone() const override;
    ScaleBy* reverse() const override;
};

class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, GLubyte opacity);
    bool initWithDuration(float duration, GLubyte opacity);

    void startWithTarget(Node* target) override;
    void update(float time) override;
    FadeTo* clone() const override;

protected:
    GLubyte _toOpacity = 0;
    GLubyte _fromOpacity = 0;
};

class FadeOut : public FadeTo {
public:
    static FadeOut* create(float d);
    FadeOut* clone() const override;
};

// Repeats its inner action until stopped; never done.
class RepeatForever : public ActionInterval {
public:
    static RepeatForever* create(ActionInterval* action);

    RepeatForever() = default;
    ~RepeatForever() override;
    bool initWithAction(ActionInterval* action);

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    // Because it is never done, the manager never removes it on its own; only an explicit removal
    // ends it.
    bool isDone() const override { return false; }
    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;

protected:
    // Retained in initWithAction and released in the destructor.
    ActionInterval* _innerAction = nullptr;
};

}  // namespace cocos2d

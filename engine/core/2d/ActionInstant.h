// Actions that complete in one step: calling a function, removing the target.
#pragma once

#include "2d/Action.h"

#include <functional>

namespace cocos2d {

class ActionInstant : public FiniteTimeAction {
public:
    ActionInstant* clone() const override = 0;
    ActionInstant* reverse() const override { return nullptr; }
    bool isDone() const override { return _done; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void update(float time) override;

protected:
    ActionInstant() = default;
    bool _done = false;
};

// Calls a function or, without one, the script engine (a call-func script event).
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(const std::function<void()>& func);

    CallFunc() = default;
    bool initWithFunction(const std::function<void()>& func);

    virtual void execute();
    void update(float time) override;
    CallFunc* clone() const override;
    CallFunc* reverse() const override;

protected:
    // Without a native callable, a script engine (if any) gets {this action, target}.
    void sendScriptEvent();

    std::function<void()> _function;
};

// Calls a function with the target node.
class CallFuncN : public CallFunc {
public:
    static CallFuncN* create(const std::function<void(Node*)>& func);

    CallFuncN() = default;
    bool initWithFunction(const std::function<void(Node*)>& func);

    void execute() override;
    CallFuncN* clone() const override;

protected:
    std::function<void(Node*)> _functionN;
};

// Removes the target from its parent (with cleanup by default).
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool isNeedCleanUp = true);

    RemoveSelf() = default;
    bool init(bool isNeedCleanUp);

    void update(float time) override;
    RemoveSelf* clone() const override;
    RemoveSelf* reverse() const override;

protected:
    bool _isNeedCleanUp = true;
};

}  // namespace cocos2d

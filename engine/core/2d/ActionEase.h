// Easing wrappers that reshape the time curve of an inner action.
#pragma once

#include "2d/ActionInterval.h"

namespace cocos2d {

class ActionEase : public ActionInterval {
public:
    bool initWithAction(ActionInterval* action);
    ~ActionEase() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float time) override;

protected:
    ActionEase() = default;
    ActionInterval* _inner = nullptr;  // retained
};

// Overshoots the end slightly and settles back.
class EaseBackOut : public ActionEase {
public:
    static EaseBackOut* create(ActionInterval* action);
    void update(float time) override;
    EaseBackOut* clone() const override;
};

}  // namespace cocos2d

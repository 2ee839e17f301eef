// Runs the actions of every target node once per frame, as a system update of the scheduler.
#pragma once

#include "base/Ref.h"

#include <cstddef>
#include <sys/types.h>
#include <vector>

namespace cocos2d {

class Action;
class Node;

class ActionManager : public Ref {
public:
    ActionManager() = default;
    ~ActionManager() override;

    // Retains the action, and the target while it has actions; starts the action at once.
    void addAction(Action* action, Node* target, bool paused);
    void removeAllActions();
    void removeAllActionsFromTarget(Node* target);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    ssize_t getNumberOfRunningActionsInTarget(const Node* target) const;
    ssize_t getNumberOfRunningActions() const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    void update(float dt);

private:
    struct Element {
        Node* target = nullptr;
        std::vector<Action*> actions;
        bool paused = false;
    };
    Element* find(const Node* target) const;
    void removeAt(Element* element, std::size_t index);
    void pruneEmpty();

    std::vector<Element*> _targets;  // in the order targets got their first action
    bool _updating = false;
};

}  // namespace cocos2d

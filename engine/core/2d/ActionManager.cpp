// The action manager. Actions and targets stay alive while a step runs, so an action may stop itself, its
// siblings or remove its own node.
#include "2d/ActionManager.h"

#include "2d/Action.h"
#include "2d/Node.h"

#include <algorithm>

namespace cocos2d {

// Releases every action and target still held, then frees the elements.
ActionManager::~ActionManager() {
    for (Element* e : _targets) {
        for (Action* a : e->actions)
            a->release();
        e->target->release();
        delete e;
    }
}

// Returns the target's element, trying one with actions before an emptied one that is waiting to
// be pruned. Returns null if the target has no element.
ActionManager::Element* ActionManager::find(const Node* target) const {
    for (Element* e : _targets)
        if (e->target == target && !e->actions.empty()) return e;
    for (Element* e : _targets)
        if (e->target == target) return e;
    return nullptr;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    Element* e = find(target);
    if (!e) {
        e = new Element();
        e->target = target;
        // The paused flag is applied only when the target is new; an existing element keeps its
        // pause state.
        e->paused = paused;
        // The target is retained once per element, not once per action.
        target->retain();
        _targets.push_back(e);
    }
    // Adding an action that is already listed does nothing, and the action is not restarted.
    if (std::find(e->actions.begin(), e->actions.end(), action) != e->actions.end()) return;
    action->retain();
    e->actions.push_back(action);
    // The action starts at once, so it reads its start state from the target now.
    action->startWithTarget(target);
}

void ActionManager::removeAt(Element* e, std::size_t index) {
    Action* a = e->actions[index];
    e->actions.erase(e->actions.begin() + static_cast<std::ptrdiff_t>(index));
    a->release();
    // During update, pruning waits until the pass ends (the Guard runs it then), since the update
    // loop still holds element pointers.
    if (!_updating) pruneEmpty();
}

// Targets are let go through the pool: the call that removed their last action may be running inside the
// target.
void ActionManager::pruneEmpty() {
    for (auto it = _targets.begin(); it != _targets.end();) {
        Element* e = *it;
        if (e->actions.empty()) {
            it = _targets.erase(it);
            e->target->autorelease();
            delete e;
        } else {
            ++it;
        }
    }
}

void ActionManager::removeAllActions() {
    for (Element* e : _targets) {
        std::vector<Action*> acts;
        // Swapping empties the list before any release, so code run by a release already sees the
        // target with no actions.
        acts.swap(e->actions);
        for (Action* a : acts)
            a->release();
    }
    if (!_updating) pruneEmpty();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    for (Element* e : _targets) {
        if (e->target != target) continue;
        std::vector<Action*> acts;
        acts.swap(e->actions);
        for (Action* a : acts)
            a->release();
    }
    if (!_updating) pruneEmpty();
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    for (Element* e : _targets) {
        auto it = std::find(e->actions.begin(), e->actions.end(), action);
        if (it != e->actions.end()) {
            // Only the first element that lists the action is changed.
            removeAt(e, static_cast<std::size_t>(it - e->actions.begin()));
            return;
        }
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Element* e = find(target);
    if (!e) return;
    for (std::size_t i = 0; i < e->actions.size(); ++i)
        if (e->actions[i]->getTag() == tag) {
            // Only the first action with a matching tag is removed; others with the same tag stay.
            removeAt(e, i);
            return;
        }
}

ssize_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    ssize_t n = 0;
    for (Element* e : _targets)
        if (e->target == target) n += static_cast<ssize_t>(e->actions.size());
    return n;
}

ssize_t ActionManager::getNumberOfRunningActions() const {
    ssize_t n = 0;
    for (Element* e : _targets)
        n += static_cast<ssize_t>(e->actions.size());
    return n;
}

void ActionManager::pauseTarget(Node* target) {
    for (Element* e : _targets)
        if (e->target == target) e->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    for (Element* e : _targets)
        if (e->target == target) e->paused = false;
}

void ActionManager::update(float dt) {
    // A nested call made from inside an action's step does nothing.
    if (_updating) return;
    _updating = true;
    // The guard clears the flag and prunes emptied targets on every way out of update.
    struct Guard {
        ActionManager* m;
        ~Guard() {
            m->_updating = false;
            m->pruneEmpty();
        }
    } guard{this};

    // Elements are only deleted by pruneEmpty, after the pass; new ones join next frame.
    std::vector<Element*> snapshot = _targets;
    for (Element* e : snapshot) {
        if (e->paused || e->actions.empty()) continue;
        // Each action is stepped from this copy, and retained for the pass, so removals made
        // during steps neither break the loop nor free an action mid-step.
        std::vector<Action*> acts = e->actions;
        for (Action* a : acts)
            a->retain();
        for (Action* a : acts) {
            // Pausing the target during the pass skips its remaining actions for this frame.
            if (e->paused) break;
            // Actions removed earlier in this pass are skipped.
            if (std::find(e->actions.begin(), e->actions.end(), a) == e->actions.end()) continue;
            a->step(dt);
            auto it = std::find(e->actions.begin(), e->actions.end(), a);
            // Only an action that is both still listed and done is stopped and removed.
            if (it != e->actions.end() && a->isDone()) {
                a->stop();
                // stop() may have changed the list; look again.
                it = std::find(e->actions.begin(), e->actions.end(), a);
                if (it != e->actions.end()) {
                    e->actions.erase(it);
                    // This release pairs with the retain in addAction; the pass's own retain keeps
                    // the action alive until the loop below.
                    a->release();
                }
            }
        }
        for (Action* a : acts)
            a->release();
    }
}

}  // namespace cocos2d

// The event dispatcher. Removal unregisters at once and releases after the outermost dispatch, so a listener
// (or its node) can go away in the middle of a dispatch without the pass touching freed memory.
#include "base/EventDispatcher.h"

#include "2d/Node.h"
#include "2d/Scene.h"
#include "base/Director.h"
#include "base/EventCustom.h"
#include "base/EventListenerAcceleration.h"
#include "base/EventListenerCustom.h"
#include "base/EventListenerFocus.h"
#include "base/EventListenerKeyboard.h"
#include "base/EventListenerMouse.h"
#include "base/EventListenerTouch.h"
#include "base/EventTouch.h"
#include "base/Log.h"

#include <algorithm>

namespace cocos2d {

namespace {
// Draw order of every node under `root`: children below zero, the node, then the rest.
void collectDrawOrder(Node* node, std::unordered_map<const Node*, std::size_t>& order) {
    // The split below assumes that after sorting, every child with negative local z comes before
    // the rest.
    node->sortAllChildren();
    const auto& children = node->getChildren();
    // One index serves both loops: the second resumes at the first child with z of zero or more.
    ssize_t i = 0;
    for (; i < children.size() && children.at(i)->getLocalZOrder() < 0; ++i)
        collectDrawOrder(children.at(i), order);
    // Indices only grow, so a larger index means drawn later, nearer the front. Example: a root
    // with children A (z -1) and B (z 2) gets indices in the order A, root, B.
    order[node] = order.size();
    for (; i < children.size(); ++i)
        collectDrawOrder(children.at(i), order);
}

bool isDescendantOf(const Node* node, const Node* ancestor) {
    // Starts at `node` itself, so a node counts as its own descendant; stops at a null parent.
    for (const Node* n = node; n; n = n->getParent())
        if (n == ancestor) return true;
    return false;
}

// Keeps the dispatch depth for the scope of one dispatch, also when a callback throws.
struct DispatchScope {
    int& depth;
    std::function<void()> onOutermostExit;
    explicit DispatchScope(int& d, std::function<void()> onExit)
        : depth(d), onOutermostExit(std::move(onExit)) {
        // Nested dispatches, such as a callback dispatching another event, only raise the depth.
        ++depth;
    }
    ~DispatchScope() {
        // Only the outermost scope runs the exit action, also while unwinding from an exception
        // thrown by a callback.
        if (--depth == 0) onOutermostExit();
    }
};
}  // namespace

EventDispatcher::~EventDispatcher() {
    // Flags are cleared before release, so any other holder of a listener sees it as unregistered;
    // waiting listeners were never flagged.
    for (auto& entry : _listeners)
        for (EventListener* l : entry.second) {
            l->_isRegistered = false;
            l->release();
        }
    for (EventListener* l : _toAdd)
        l->release();
}

// ---- registration ----

void EventDispatcher::addListener(EventListener* listener) {
    // The dispatcher's own reference, released on removal or, for listeners removed mid-dispatch,
    // by flushPending.
    listener->retain();
    // The arrival stamp breaks ordering ties: for the same priority or node, the earlier addition
    // is called first.
    listener->_arrival = ++_nextArrival;
    if (_inDispatch > 0) {
        // Mid-dispatch the listener waits unregistered, so it hears nothing of the current event
        // and joins when the outermost dispatch ends.
        _toAdd.push_back(listener);
        return;
    }
    listener->_isRegistered = true;
    _listeners[listener->getListenerID()].push_back(listener);
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node) {
        log("EventDispatcher: a scene-graph listener needs a listener and a node");
        return;
    }
    // Checks the waiting list too, because a listener added mid-dispatch is not yet flagged
    // registered.
    if (listener->isRegistered() || std::find(_toAdd.begin(), _toAdd.end(), listener) != _toAdd.end()) {
        log("EventDispatcher: listener already registered");
        return;
    }
    // Priority 0 marks a scene-graph listener; the owner is cleared so only `_node` ties it to a
    // node.
    listener->_fixedPriority = 0;
    listener->_node = node;
    listener->_owner = nullptr;
    addListener(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority,
                                                        Node* owner) {
    // Priority 0 is reserved for scene-graph listeners, so it is refused here.
    if (!listener || fixedPriority == 0) {
        log("EventDispatcher: a fixed-priority listener needs a listener and a priority other than 0");
        return;
    }
    if (listener->isRegistered() || std::find(_toAdd.begin(), _toAdd.end(), listener) != _toAdd.end()) {
        log("EventDispatcher: listener already registered");
        return;
    }
    listener->_fixedPriority = fixedPriority;
    listener->_node = nullptr;
    listener->_owner = owner;
    addListener(listener);
}

EventListenerCustom* EventDispatcher::addCustomEventListener(
    const std::string& eventName, const std::function<void(EventCustom*)>& callback) {
    EventListenerCustom* listener = EventListenerCustom::create(eventName, callback);
    // Returned so the caller can later pass it to removeEventListener.
    addEventListenerWithFixedPriority(listener, 1);
    return listener;
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener) return;
    auto pending = std::find(_toAdd.begin(), _toAdd.end(), listener);
    // A waiting listener was never flagged, so it is just dropped from the queue and released.
    if (pending != _toAdd.end()) {
        _toAdd.erase(pending);
        listener->release();
        return;
    }
    if (!listener->_isRegistered) return;
    listener->_isRegistered = false;
    // Mid-dispatch only the flag changes: the pointer stays in the vector and alive, a pass still
    // holding it skips it through isActive, and flushPending erases and releases it.
    if (_inDispatch > 0) return;  // released by flushPending
    auto it = _listeners.find(listener->getListenerID());
    if (it == _listeners.end()) return;
    auto& list = it->second;
    auto pos = std::find(list.begin(), list.end(), listener);
    if (pos != list.end()) {
        list.erase(pos);
        listener->release();
    }
}

// Removes every listener (registered or waiting) that `match` selects.
template <class Match>
static void removeMatching(
    std::unordered_map<EventListener::ListenerID, std::vector<EventListener*>>& listeners,
    std::vector<EventListener*>& toAdd, EventDispatcher* dispatcher, Match match) {
    // Collected first and removed after, because outside a dispatch each removal erases from the
    // vectors being walked.
    std::vector<EventListener*> doomed;
    for (auto& entry : listeners)
        for (EventListener* l : entry.second)
            if (l->isRegistered() && match(l)) doomed.push_back(l);
    for (EventListener* l : toAdd)
        if (match(l)) doomed.push_back(l);
    for (EventListener* l : doomed)
        dispatcher->removeEventListener(l);
}

void EventDispatcher::removeEventListenersForTarget(Node* target, bool recursive) {
    if (!target) return;
    removeMatching(_listeners, _toAdd, this, [&](EventListener* l) {
        // Scene-graph listeners match through their node, fixed ones through their owner; fixed
        // listeners without an owner never match.
        Node* n = l->_node ? l->_node : l->_owner;
        if (!n) return false;
        // Only dereference nodes when walking up from a listener's node is safe: a removed listener's node
        // may be gone, but registered ones are removed before their node dies.
        return n == target || (recursive && isDescendantOf(n, target));
    });
}

void EventDispatcher::removeAllEventListeners() {
    removeMatching(_listeners, _toAdd, this, [](EventListener*) { return true; });
}

std::size_t EventDispatcher::getListenerCount(const EventListener::ListenerID& listenerID) const {
    auto it = _listeners.find(listenerID);
    if (it == _listeners.end()) return 0;
    // Counts flagged entries only, because removed listeners stay in the vector until the flush.
    return static_cast<std::size_t>(std::count_if(it->second.begin(), it->second.end(),
                                                  [](EventListener* l) { return l->isRegistered(); }));
}

void EventDispatcher::flushPending() {
    for (auto it = _listeners.begin(); it != _listeners.end();) {
        auto& list = it->second;
        std::vector<EventListener*> gone;
        // Stable, so the kept listeners stay in arrival order.
        auto keep = std::stable_partition(list.begin(), list.end(),
                                          [](EventListener* l) { return l->isRegistered(); });
        gone.assign(keep, list.end());
        list.erase(keep, list.end());
        for (EventListener* l : gone)
            l->release();
        // Ids left without listeners are erased from the map.
        if (list.empty())
            it = _listeners.erase(it);
        else
            ++it;
    }
    std::vector<EventListener*> adding;
    // Swapped out so the queue is empty before the waiting listeners join; they are appended in
    // the order they were added.
    adding.swap(_toAdd);
    for (EventListener* l : adding) {
        l->_isRegistered = true;
        _listeners[l->getListenerID()].push_back(l);  // keeps the reference taken when it was added
    }
}

// ---- delivery ----

bool EventDispatcher::isActive(EventListener* listener) const {
    // Registration first: an unregistered listener's node may already be freed.
    if (!listener->isRegistered() || !listener->isEnabled()) return false;
    // Fixed-priority listeners have no node and stay active whatever the scene; scene-graph ones
    // need their node running.
    return !listener->_node || listener->_node->isRunning();
}

std::vector<EventListener*> EventDispatcher::orderedListeners(const EventListener::ListenerID& listenerID) {
    std::vector<EventListener*> result;
    auto it = _listeners.find(listenerID);
    if (it == _listeners.end()) return result;

    std::unordered_map<const Node*, std::size_t> drawOrder;
    // The draw order is built at most once per call, and only if an active scene-graph listener
    // needs it; with no running scene the map stays empty.
    bool haveOrder = false;
    for (EventListener* l : it->second) {
        if (!isActive(l)) continue;
        if (l->_node && !haveOrder) {
            if (Scene* scene = Director::getInstance()->getRunningScene()) collectDrawOrder(scene, drawOrder);
            haveOrder = true;
        }
        // Scene-graph listeners of nodes outside the running scene hear nothing.
        if (l->_node && !drawOrder.count(l->_node)) continue;
        result.push_back(l);
    }
    auto group = [](EventListener* l) {
        // Group 0 is negative fixed priority, 1 is scene-graph, 2 is positive fixed priority.
        return l->_fixedPriority < 0 ? 0 : (l->_fixedPriority == 0 ? 1 : 2);
    };
    std::stable_sort(result.begin(), result.end(), [&](EventListener* a, EventListener* b) {
        int ga = group(a), gb = group(b);
        if (ga != gb) return ga < gb;
        if (ga == 1) {
            std::size_t oa = drawOrder[a->_node], ob = drawOrder[b->_node];
            // Example: for nodes with draw indices 3 and 7, the listener of 7, drawn on top, is
            // called first.
            if (oa != ob) return oa > ob;  // front-most first
        } else if (a->_fixedPriority != b->_fixedPriority) {
            // Lower priority comes first, e.g. -5 before -1 and 1 before 4.
            return a->_fixedPriority < b->_fixedPriority;
        }
        // Ties, including two listeners on one node, fall back to arrival order.
        return a->_arrival < b->_arrival;
    });
    return result;
}

void EventDispatcher::dispatchToListeners(const EventListener::ListenerID& listenerID, Event* event) {
    // Iterates a snapshot, so listeners added or removed by callbacks do not change this pass.
    for (EventListener* l : orderedListeners(listenerID)) {
        // Rechecked before each call, since an earlier callback may have removed or disabled this
        // listener or stopped its node.
        if (!isActive(l) || !l->_onEvent) continue;
        l->_onEvent(event);
        if (event->isStopped()) break;
    }
}

void EventDispatcher::dispatchEvent(Event* event) {
    // A disabled dispatcher or a null event returns before the depth changes, so no flush runs.
    if (!_isEnabled || !event) return;
    // Every dispatch, nested ones included, runs inside this scope; pending removals and additions
    // are applied once the outermost one ends.
    DispatchScope scope(_inDispatch, [this] { flushPending(); });
    switch (event->getType()) {
        case Event::Type::TOUCH:
            dispatchTouchEvent(static_cast<EventTouch*>(event));
            break;
        case Event::Type::KEYBOARD:
            dispatchToListeners(EventListenerKeyboard::LISTENER_ID, event);
            break;
        case Event::Type::MOUSE:
            dispatchToListeners(EventListenerMouse::LISTENER_ID, event);
            break;
        case Event::Type::ACCELERATION:
            dispatchToListeners(EventListenerAcceleration::LISTENER_ID, event);
            break;
        case Event::Type::FOCUS:
            dispatchToListeners(EventListenerFocus::LISTENER_ID, event);
            break;
        case Event::Type::CUSTOM:
            // A custom event's name is its listener id, the same key EventListenerCustom registers
            // under.
            dispatchToListeners(static_cast<EventCustom*>(event)->getEventName(), event);
            break;
        default:
            // Other types, such as game controller, reach no listener here.
            break;
    }
}

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* optionalUserData) {
    EventCustom event(eventName);
    event.setUserData(optionalUserData);
    dispatchEvent(&event);
}

void EventDispatcher::dispatchTouchEvent(EventTouch* event) {
    const EventTouch::EventCode code = event->getEventCode();
    // Copied, so the walk does not depend on the event's touch list after callbacks run;
    // `unswallowed` shrinks as touches are swallowed.
    const std::vector<Touch*> original = event->getTouches();
    std::vector<Touch*> unswallowed = original;

    // Ordered once per event; each touch then walks the same list.
    std::vector<EventListener*> oneByOne = orderedListeners(EventListenerTouchOneByOne::LISTENER_ID);
    if (!oneByOne.empty()) {
        for (Touch* touch : original) {
            for (EventListener* base : oneByOne) {
                auto* l = static_cast<EventListenerTouchOneByOne*>(base);
                if (!isActive(l)) continue;
                bool claimed = false;
                if (code == EventTouch::EventCode::BEGAN) {
                    if (l->onTouchBegan) {
                        // Copied before the call, so a callback that reassigns its own
                        // onTouchBegan does not replace the function that is running.
                        auto began = l->onTouchBegan;
                        claimed = began(touch, event);
                        // The claim is kept only if the listener is still registered after its
                        // callback; one removed inside onTouchBegan claims nothing.
                        if (claimed && l->isRegistered()) l->_claimedTouches.push_back(touch);
                    }
                } else {
                    auto& claims = l->_claimedTouches;
                    // Moves, ends and cancels reach only listeners that claimed this touch when it
                    // began.
                    if (std::find(claims.begin(), claims.end(), touch) != claims.end()) {
                        claimed = true;
                        std::function<void(Touch*, Event*)> callback;
                        if (code == EventTouch::EventCode::MOVED)
                            callback = l->onTouchMoved;
                        else if (code == EventTouch::EventCode::ENDED)
                            callback = l->onTouchEnded;
                        else
                            callback = l->onTouchCancelled;
                        // End and cancel drop the claim before the callback runs, so a nested
                        // dispatch from the callback no longer finds it; moves keep it.
                        if (code != EventTouch::EventCode::MOVED)
                            claims.erase(std::remove(claims.begin(), claims.end(), touch), claims.end());
                        if (callback) callback(touch, event);
                    }
                }
                // A stop ends the whole touch dispatch: the remaining listeners, the remaining
                // touches and the all-at-once group.
                if (event->isStopped()) return;
                // A swallowing claimant hides the touch from later one-by-one listeners and from
                // the all-at-once group. Example: with touches A and B and A swallowed,
                // all-at-once listeners get only B.
                if (claimed && l->_needSwallow) {
                    unswallowed.erase(std::remove(unswallowed.begin(), unswallowed.end(), touch),
                                      unswallowed.end());
                    break;
                }
            }
        }
    }

    // When every touch was swallowed, all-at-once listeners are not called.
    if (unswallowed.empty()) return;
    for (EventListener* base : orderedListeners(EventListenerTouchAllAtOnce::LISTENER_ID)) {
        auto* l = static_cast<EventListenerTouchAllAtOnce*>(base);
        if (!isActive(l)) continue;
        std::function<void(const std::vector<Touch*>&, Event*)> callback;
        switch (code) {
            case EventTouch::EventCode::BEGAN:
                callback = l->onTouchesBegan;
                break;
            case EventTouch::EventCode::MOVED:
                callback = l->onTouchesMoved;
                break;
            case EventTouch::EventCode::ENDED:
                callback = l->onTouchesEnded;
                break;
            case EventTouch::EventCode::CANCELLED:
                callback = l->onTouchesCancelled;
                break;
        }
        // A code none of the cases names, or an unset handler, skips the listener.
        if (!callback) continue;
        callback(unswallowed, event);
        if (event->isStopped()) return;
    }
}

}  // namespace cocos2d

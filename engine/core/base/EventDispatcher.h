// Delivers events to listeners in priority order: fixed negative, then scene-graph (front-most node first),
// then fixed positive; touches go to the listener that claims them.
#pragma once

#include "base/EventListener.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace cocos2d {

class Event;
class EventCustom;
class EventListenerCustom;
class EventTouch;
class Node;

class EventDispatcher : public Ref {
public:
    EventDispatcher() = default;
    ~EventDispatcher() override;

    // The listener follows `node`: it hears events only while the node is running, ordered by where the node
    // is drawn, and goes away when the node is destroyed. The dispatcher retains listeners while they are
    // registered.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // `fixedPriority` must not be 0. When `owner` is given, the owner's destruction removes the listener (for
    // listeners whose callbacks point at a node without following it in the scene graph).
    void addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority, Node* owner = nullptr);
    // Registered with fixed priority 1.
    EventListenerCustom* addCustomEventListener(const std::string& eventName,
                                                const std::function<void(EventCustom*)>& callback);

    // Takes effect at once, also in the middle of a dispatch.
    void removeEventListener(EventListener* listener);
    // Scene-graph listeners of the node and fixed listeners it owns; with `recursive`, those of its
    // descendants.
    void removeEventListenersForTarget(Node* target, bool recursive = false);
    void removeAllEventListeners();

    void setEnabled(bool isEnabled) { _isEnabled = isEnabled; }
    bool isEnabled() const { return _isEnabled; }

    // Synchronous. The event is not retained (stack events are fine). Listeners added meanwhile join after
    // it.
    void dispatchEvent(Event* event);
    void dispatchCustomEvent(const std::string& eventName, void* optionalUserData = nullptr);

    // Registered listeners for an id (counters for tests and tools).
    std::size_t getListenerCount(const EventListener::ListenerID& listenerID) const;

private:
    void addListener(EventListener* listener);
    // The id's listeners in delivery order, limited to those that may hear events now.
    std::vector<EventListener*> orderedListeners(const EventListener::ListenerID& listenerID);
    bool isActive(EventListener* listener) const;
    void dispatchTouchEvent(EventTouch* event);
    void dispatchToListeners(const EventListener::ListenerID& listenerID, Event* event);
    // After the outermost dispatch: drop removed listeners, admit the ones added meanwhile.
    void flushPending();

    std::unordered_map<EventListener::ListenerID, std::vector<EventListener*>> _listeners;
    std::vector<EventListener*> _toAdd;  // retained; registered once the running dispatch ends
    int _inDispatch = 0;
    bool _isEnabled = true;
    std::uint64_t _nextArrival = 0;
};

}  // namespace cocos2d

// The base of every event listener: its type, the id events are matched by, and the state the dispatcher
// keeps.
#pragma once

#include "base/Ref.h"

#include <cstdint>
#include <functional>
#include <string>

namespace cocos2d {

class Event;
class Node;

class EventListener : public Ref {
public:
    enum class Type {
        UNKNOWN,
        TOUCH_ONE_BY_ONE,
        TOUCH_ALL_AT_ONCE,
        KEYBOARD,
        MOUSE,
        ACCELERATION,
        FOCUS,
        GAME_CONTROLLER,
        CUSTOM,
    };
    typedef std::string ListenerID;

    EventListener() = default;
    bool init(Type t, const ListenerID& listenerID, const std::function<void(Event*)>& callback);

    // Whether the listener has what its type needs to be called at all.
    virtual bool checkAvailable() = 0;
    virtual EventListener* clone() = 0;

    // A disabled listener stays registered and receives nothing.
    void setEnabled(bool enabled) { _isEnabled = enabled; }
    bool isEnabled() const { return _isEnabled; }

    Type getType() const { return _type; }
    const ListenerID& getListenerID() const { return _listenerID; }
    bool isRegistered() const { return _isRegistered; }
    // 0 for scene-graph listeners.
    int getFixedPriority() const { return _fixedPriority; }

protected:
    friend class EventDispatcher;

    std::function<void(Event*)> _onEvent;
    Type _type = Type::UNKNOWN;
    ListenerID _listenerID;
    bool _isEnabled = true;

    // Dispatcher state.
    bool _isRegistered = false;
    int _fixedPriority = 0;
    Node* _node = nullptr;
    Node* _owner = nullptr;  // a node whose destruction also removes this fixed-priority listener
    std::uint64_t _arrival = 0;
};

}  // namespace cocos2d

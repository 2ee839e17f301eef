// Event listener base.
#include "base/EventListener.h"

namespace cocos2d {

// Always returns true; a failure only comes from a subclass's own checks.
bool EventListener::init(Type t, const ListenerID& listenerID, const std::function<void(Event*)>& callback) {
    _type = t;
    _listenerID = listenerID;
    _onEvent = callback;
    // Only the dispatcher sets the flag again, when the listener joins a list.
    _isRegistered = false;
    return true;
}

}  // namespace cocos2d

// Custom-event listener.
#include "base/EventListenerCustom.h"

#include "base/Autoreleased.h"
#include "base/EventCustom.h"

namespace cocos2d {

// The event name becomes the listener id, so the dispatcher matches custom events to this listener
// by name.
EventListenerCustom* EventListenerCustom::create(const std::string& eventName,
                                                 const std::function<void(EventCustom*)>& callback) {
    return autoreleasedIfInit(new EventListenerCustom(), &EventListenerCustom::init, eventName, callback);
}

bool EventListenerCustom::init(const ListenerID& listenerId,
                               const std::function<void(EventCustom*)>& callback) {
    _onCustomEvent = callback;
    // Reads the member at call time, so a callback replaced later is the one called.
    auto listener = [this](Event* event) {
        // The cast relies on only custom events being dispatched under a custom listener's id.
        if (_onCustomEvent) _onCustomEvent(static_cast<EventCustom*>(event));
    };
    return EventListener::init(Type::CUSTOM, listenerId, listener);
}

// An empty callback can still be stored; the wrapper then does nothing and the listener reports
// itself unavailable.
bool EventListenerCustom::checkAvailable() {
    return static_cast<bool>(_onCustomEvent);
}

// Copies the id and the current callback into a fresh, unregistered listener; priority, node and
// enabled flag are not carried over.
EventListenerCustom* EventListenerCustom::clone() {
    return autoreleasedIfInit(new EventListenerCustom(), &EventListenerCustom::init, _listenerID,
                              _onCustomEvent);
}

}  // namespace cocos2d

// Custom-event listener.
#include "base/EventListenerCustom.h"

#include "base/EventCustom.h"

namespace cocos2d {

EventListenerCustom* EventListenerCustom::create(const std::string& eventName,
                                                 const std::function<void(EventCustom*)>& callback) {
    auto* ret = new EventListenerCustom();
    ret->init(eventName, callback);
    ret->autorelease();
    return ret;
}

bool EventListenerCustom::init(const ListenerID& listenerId,
                               const std::function<void(EventCustom*)>& callback) {
    _onCustomEvent = callback;
    // Reads the member at call time, so a callback replaced later is the one called.
    auto listener = [this](Event* event) {
        if (_onCustomEvent) _onCustomEvent(static_cast<EventCustom*>(event));
    };
    return EventListener::init(Type::CUSTOM, listenerId, listener);
}

bool EventListenerCustom::checkAvailable() {
    return static_cast<bool>(_onCustomEvent);
}

EventListenerCustom* EventListenerCustom::clone() {
    auto* ret = new EventListenerCustom();
    ret->init(_listenerID, _onCustomEvent);
    ret->autorelease();
    return ret;
}

}  // namespace cocos2d

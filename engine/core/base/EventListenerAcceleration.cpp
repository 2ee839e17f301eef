// Acceleration listener.
#include "base/EventListenerAcceleration.h"

#include "base/Autoreleased.h"
#include "base/EventAcceleration.h"

namespace cocos2d {

// Every acceleration listener shares this key, so each one hears every sample.
const std::string EventListenerAcceleration::LISTENER_ID = "__cc_acceleration";

EventListenerAcceleration* EventListenerAcceleration::create(
    const std::function<void(Acceleration*, Event*)>& callback) {
    return autoreleasedIfInit(new EventListenerAcceleration(), &EventListenerAcceleration::init, callback);
}

bool EventListenerAcceleration::init(const std::function<void(Acceleration*, Event*)>& callback) {
    onAccelerationEvent = callback;
    // The wrapper reads `onAccelerationEvent` when a sample arrives, so assigning the member later
    // changes what runs.
    auto listener = [this](Event* event) {
        auto* acc = static_cast<EventAcceleration*>(event);
        if (onAccelerationEvent) onAccelerationEvent(&acc->_acc, event);
    };
    return EventListener::init(Type::ACCELERATION, LISTENER_ID, listener);
}

// The copy gets the same callback but none of the dispatcher state: it starts unregistered, with
// no node and priority 0.
EventListenerAcceleration* EventListenerAcceleration::clone() {
    return create(onAccelerationEvent);
}

}  // namespace cocos2d

// Listener for accelerometer samples.
#pragma once

#include "base/EventListener.h"
#include "base/Types.h"

namespace cocos2d {

class EventListenerAcceleration : public EventListener {
public:
    static const std::string LISTENER_ID;

    static EventListenerAcceleration* create(const std::function<void(Acceleration*, Event*)>& callback);

    EventListenerAcceleration() = default;
    // Stores the callback and builds the wrapper that the dispatcher calls under the acceleration
    // id.
    bool init(const std::function<void(Acceleration*, Event*)>& callback);

    // Available only while a callback is set.
    bool checkAvailable() override { return static_cast<bool>(onAccelerationEvent); }
    EventListenerAcceleration* clone() override;

    // Public and replaceable at any time; the wrapper built in `init` calls whatever is stored
    // here.
    std::function<void(Acceleration*, Event*)> onAccelerationEvent;
};

}  // namespace cocos2d

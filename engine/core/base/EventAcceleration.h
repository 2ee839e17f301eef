// An accelerometer sample.
#pragma once

#include "base/Event.h"
#include "base/Types.h"

namespace cocos2d {

// Holds one sample by value; there is no getter, so the acceleration listener reads it directly.
class EventAcceleration : public Event {
public:
    explicit EventAcceleration(const Acceleration& acc) : Event(Type::ACCELERATION), _acc(acc) {}

private:
    // Befriended so the listener can hand its callback a pointer to `_acc`.
    friend class EventListenerAcceleration;
    Acceleration _acc;
};

}  // namespace cocos2d

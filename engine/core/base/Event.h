// The base of every event the dispatcher delivers: its type and a stop flag.
#pragma once

#include "base/Ref.h"

namespace cocos2d {

class Event : public Ref {
public:
    enum class Type { TOUCH, KEYBOARD, ACCELERATION, MOUSE, FOCUS, GAME_CONTROLLER, CUSTOM };

    explicit Event(Type type) : _type(type) {}

    Type getType() const { return _type; }
    // Later listeners of the same dispatch are skipped.
    void stopPropagation() { _isStopped = true; }
    bool isStopped() const { return _isStopped; }

protected:
    Type _type;
    bool _isStopped = false;
};

}  // namespace cocos2d

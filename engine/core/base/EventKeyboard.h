// A key press or release.
#pragma once

#include "base/Event.h"
#include "base/KeyCode.h"

namespace cocos2d {

// No setters: the key and its pressed state are fixed when the event is built.
class EventKeyboard : public Event {
public:
    using KeyCode = cocos2d::KeyCode;

    EventKeyboard(KeyCode keyCode, bool isPressed)
        : Event(Type::KEYBOARD), _keyCode(keyCode), _isPressed(isPressed) {}

    KeyCode getKeyCode() const { return _keyCode; }
    // False means the event reports a release.
    bool isPressed() const { return _isPressed; }

private:
    // The keyboard listener may read both fields directly.
    friend class EventListenerKeyboard;
    KeyCode _keyCode;
    bool _isPressed;
};

}  // namespace cocos2d

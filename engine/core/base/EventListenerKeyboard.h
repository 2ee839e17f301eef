// Listener for key presses (also repeats) and releases.
#pragma once

#include "base/EventKeyboard.h"
#include "base/EventListener.h"

namespace cocos2d {

class EventListenerKeyboard : public EventListener {
public:
    static const std::string LISTENER_ID;

    static EventListenerKeyboard* create();

    EventListenerKeyboard() = default;
    bool init();

    bool checkAvailable() override;
    EventListenerKeyboard* clone() override;

    // Receives the key code and the original event for presses and repeats.
    std::function<void(EventKeyboard::KeyCode, Event*)> onKeyPressed;
    // Takes the same arguments, for releases. Either callback may stay empty, but not both if
    // checkAvailable is to pass.
    std::function<void(EventKeyboard::KeyCode, Event*)> onKeyReleased;
};

}  // namespace cocos2d

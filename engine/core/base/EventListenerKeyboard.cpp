// Keyboard listener.
#include "base/EventListenerKeyboard.h"

#include "base/Autoreleased.h"

namespace cocos2d {

const std::string EventListenerKeyboard::LISTENER_ID = "__cc_keyboard";

EventListenerKeyboard* EventListenerKeyboard::create() {
    return autoreleasedIfInit(new EventListenerKeyboard(), &EventListenerKeyboard::init);
}

bool EventListenerKeyboard::init() {
    // The lambda reads both callbacks through this at each dispatch, so they may be set or changed
    // after create.
    auto listener = [this](Event* event) {
        auto* key = static_cast<EventKeyboard*>(event);
        // A pressed event goes to onKeyPressed and anything else to onKeyReleased; a missing
        // callback just drops that event.
        if (key->isPressed()) {
            if (onKeyPressed) onKeyPressed(key->getKeyCode(), event);
        } else if (onKeyReleased) {
            onKeyReleased(key->getKeyCode(), event);
        }
    };
    return EventListener::init(Type::KEYBOARD, LISTENER_ID, listener);
}

bool EventListenerKeyboard::checkAvailable() {
    // Available when at least one of the two callbacks is set.
    return onKeyPressed || onKeyReleased;
}

EventListenerKeyboard* EventListenerKeyboard::clone() {
    // The clone is a freshly initialised listener that copies both callbacks.
    auto* ret = create();
    ret->onKeyPressed = onKeyPressed;
    ret->onKeyReleased = onKeyReleased;
    return ret;
}

}  // namespace cocos2d

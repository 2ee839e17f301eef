// Mouse listener.
#include "base/EventListenerMouse.h"

#include "base/Autoreleased.h"

namespace cocos2d {

const std::string EventListenerMouse::LISTENER_ID = "__cc_mouse";

EventListenerMouse* EventListenerMouse::create() {
    return autoreleasedIfInit(new EventListenerMouse(), &EventListenerMouse::init);
}

bool EventListenerMouse::init() {
    auto listener = [this](Event* event) {
        auto* mouse = static_cast<EventMouse*>(event);
        // Points at the member for this event type; MOUSE_NONE and any other type leave it null,
        // so nothing is called.
        const std::function<void(EventMouse*)>* callback = nullptr;
        switch (mouse->getMouseEventType()) {
            case EventMouse::MouseEventType::MOUSE_DOWN:
                callback = &onMouseDown;
                break;
            case EventMouse::MouseEventType::MOUSE_UP:
                callback = &onMouseUp;
                break;
            case EventMouse::MouseEventType::MOUSE_MOVE:
                callback = &onMouseMove;
                break;
            case EventMouse::MouseEventType::MOUSE_SCROLL:
                callback = &onMouseScroll;
                break;
            default:
                break;
        }
        // Calls only when the event type has a member and that member holds a callable.
        if (callback && *callback) {
            // Calling through the copy keeps the function alive even if it reassigns its own
            // member, which would otherwise destroy it in the middle of the call.
            auto copy = *callback;  // the callback may replace itself
            copy(mouse);
        }
    };
    return EventListener::init(Type::MOUSE, LISTENER_ID, listener);
}

EventListenerMouse* EventListenerMouse::clone() {
    // The clone copies all four callbacks into a freshly created listener.
    auto* ret = create();
    ret->onMouseDown = onMouseDown;
    ret->onMouseUp = onMouseUp;
    ret->onMouseMove = onMouseMove;
    ret->onMouseScroll = onMouseScroll;
    return ret;
}

}  // namespace cocos2d

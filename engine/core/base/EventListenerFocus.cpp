// Focus listener.
#include "base/EventListenerFocus.h"

#include "base/Autoreleased.h"
#include "base/EventFocus.h"

namespace cocos2d {

// Every focus listener registers under this one ID with EventListener::init.
const std::string EventListenerFocus::LISTENER_ID = "__cc_focus_event";

EventListenerFocus* EventListenerFocus::create() {
    return autoreleasedIfInit(new EventListenerFocus(), &EventListenerFocus::init);
}

bool EventListenerFocus::init() {
    // The lambda captures this and reads onFocusChanged at each dispatch, so a callback set after
    // create still takes effect.
    auto listener = [this](Event* event) {
        auto* focus = static_cast<EventFocus*>(event);
        // The widget losing focus is passed first, then the one gaining it; with no callback set
        // the event is dropped.
        if (onFocusChanged) onFocusChanged(focus->_widgetLoseFocus, focus->_widgetGetFocus);
    };
    return EventListener::init(Type::FOCUS, LISTENER_ID, listener);
}

EventListenerFocus* EventListenerFocus::clone() {
    // The copy is a separately initialised listener with its own lambda bound to itself; only the
    // callback is shared.
    auto* ret = create();
    ret->onFocusChanged = onFocusChanged;
    return ret;
}

}  // namespace cocos2d

// Listener for focus changes between widgets.
#pragma once

#include "base/EventListener.h"

namespace cocos2d {

namespace ui {
class Widget;
}

class EventListenerFocus : public EventListener {
public:
    static const std::string LISTENER_ID;

    // Returns the listener autoreleased when init succeeds.
    static EventListenerFocus* create();

    EventListenerFocus() = default;
    bool init();

    // Unavailable until onFocusChanged holds a callable, so a focus listener with no callback
    // reports itself unusable.
    bool checkAvailable() override { return static_cast<bool>(onFocusChanged); }
    EventListenerFocus* clone() override;

    std::function<void(ui::Widget*, ui::Widget*)> onFocusChanged;  // (lost, gained)
};

}  // namespace cocos2d

// Listener for mouse buttons, moves and scrolls.
#pragma once

#include "base/EventListener.h"
#include "base/EventMouse.h"

namespace cocos2d {

class EventListenerMouse : public EventListener {
public:
    static const std::string LISTENER_ID;

    static EventListenerMouse* create();

    EventListenerMouse() = default;
    bool init();

    // Always available, even with no callbacks set, because unset ones are skipped at dispatch.
    bool checkAvailable() override { return true; }
    EventListenerMouse* clone() override;

    // Each of the four fields serves one MouseEventType, chosen by the switch in init; any of them
    // may stay empty.
    std::function<void(EventMouse*)> onMouseDown;
    std::function<void(EventMouse*)> onMouseUp;
    std::function<void(EventMouse*)> onMouseMove;
    std::function<void(EventMouse*)> onMouseScroll;
};

}  // namespace cocos2d

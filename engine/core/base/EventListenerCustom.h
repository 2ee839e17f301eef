// Listener for custom events of one name.
#pragma once

#include "base/EventListener.h"

namespace cocos2d {

class EventCustom;

class EventListenerCustom : public EventListener {
public:
    // Returns a listener for custom events of one name; the callback receives each matching event
    // as an EventCustom.
    static EventListenerCustom* create(const std::string& eventName,
                                       const std::function<void(EventCustom*)>& callback);

    EventListenerCustom() = default;
    // Takes a ListenerID where create takes an event name.
    bool init(const ListenerID& listenerId, const std::function<void(EventCustom*)>& callback);

    bool checkAvailable() override;
    EventListenerCustom* clone() override;

protected:
    std::function<void(EventCustom*)> _onCustomEvent;
};

}  // namespace cocos2d

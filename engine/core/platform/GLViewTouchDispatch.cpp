// Hands the view's touches to the Director's event dispatcher as one EventTouch.
#include "platform/GLViewTouchDispatch.h"

#include "base/Director.h"
#include "base/EventDispatcher.h"
#include "base/EventTouch.h"

namespace cocos2d {
namespace detail {

void dispatchTouches(int phase, const std::vector<Touch*>& touches) {
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    if (!dispatcher || touches.empty()) return;
    EventTouch event;
    event.setEventCode(static_cast<EventTouch::EventCode>(phase));
    event.setTouches(touches);
    dispatcher->dispatchEvent(&event);
}

}  // namespace detail
}  // namespace cocos2d

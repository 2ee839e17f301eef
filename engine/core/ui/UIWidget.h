// The base of the UI widgets: a node that reports touch phases to one listener.
#pragma once

#include "2d/Node.h"

#include <functional>

namespace cocos2d {
namespace ui {

class Widget : public Node {
public:
    enum class TouchEventType { BEGAN = 0, MOVED = 1, ENDED = 2, CANCELED = 3 };
    typedef std::function<void(Ref*, TouchEventType)> ccWidgetTouchCallback;

    static Widget* create();

    // Replaces the previous listener.
    void addTouchEventListener(const ccWidgetTouchCallback& callback) { _touchEventCallback = callback; }
    // Reports one touch phase to the listener; the widget stays alive while the listener runs, even if it
    // removes the widget.
    void dispatchTouchEvent(TouchEventType type);

private:
    ccWidgetTouchCallback _touchEventCallback;
};

}  // namespace ui
}  // namespace cocos2d

// Widget touch reporting.
#include "ui/UIWidget.h"

#include <new>

namespace cocos2d {
namespace ui {

Widget* Widget::create() {
    auto* widget = new (std::nothrow) Widget();
    if (widget && widget->init()) {
        widget->autorelease();
        return widget;
    }
    delete widget;
    return nullptr;
}

void Widget::dispatchTouchEvent(TouchEventType type) {
    if (!_touchEventCallback) return;
    retain();
    ccWidgetTouchCallback callback = _touchEventCallback;
    callback(this, type);
    release();
}

}  // namespace ui
}  // namespace cocos2d

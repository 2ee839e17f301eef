// Drag layouts: touches on the view and the ones its children pass on, routed to the view's drag handlers.
#include "ui/UIDragLayout.h"

#include "base/Touch.h"

namespace cocos2d {
namespace ui {

bool DragLayout::onTouchBegan(Touch* touch, Event* event) {
    RefGuard hold(this);
    const bool claimed = Layout::onTouchBegan(touch, event);
    if (claimed) handlePressLogic(touch);
    return claimed;
}

void DragLayout::onTouchMoved(Touch* touch, Event* event) {
    RefGuard hold(this);
    Layout::onTouchMoved(touch, event);
    handleMoveLogic(touch);
}

void DragLayout::onTouchEnded(Touch* touch, Event* event) {
    RefGuard hold(this);
    Layout::onTouchEnded(touch, event);
    handleReleaseLogic(touch);
}

void DragLayout::onTouchCancelled(Touch* touch, Event* event) {
    RefGuard hold(this);
    Layout::onTouchCancelled(touch, event);
    handleReleaseLogic(touch);
}

void DragLayout::interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch) {
    if (!_touchEnabled) {
        Layout::interceptTouchEvent(event, sender, touch);
        return;
    }
    RefGuard hold(this);
    switch (event) {
        case TouchEventType::BEGAN:
            _childDragging = false;
            handlePressLogic(touch);
            break;
        case TouchEventType::MOVED:
            if (!_childDragging) {
                const float offset = sender->getTouchBeganPosition().distance(touch->getLocation());
                if (offset <= kDragThreshold) break;
                _childDragging = true;
            }
            // The press has become a drag: the child will not report a click.
            sender->setHighlighted(false);
            handleMoveLogic(touch);
            break;
        case TouchEventType::ENDED:
        case TouchEventType::CANCELED:
            _childDragging = false;
            handleReleaseLogic(touch);
            break;
    }
}

}  // namespace ui
}  // namespace cocos2d

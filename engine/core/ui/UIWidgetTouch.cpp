// Widget touches: the listener, hit tests, the phases of a claimed touch and their listeners.
#include "ui/UIWidget.h"

#include "2d/LayerTouches.h"
#include "base/Director.h"
#include "base/Touch.h"

namespace cocos2d {
namespace ui {

// Setting the value it already has does nothing. Enabling makes a listener and gives it the stored
// swallow setting. Disabling stops the listener and clears _highlight, so the widget is not left
// drawn as pressed.
void Widget::setTouchEnabled(bool enabled) {
    if (enabled == _touchEnabled) return;
    _touchEnabled = enabled;
    if (enabled) {
        _touchListener = listenForTouches(this);
        if (_touchListener) _touchListener->setSwallowTouches(_swallowTouches);
    } else if (_touchListener) {
        stopListeningForTouches(this, _touchListener);
        _highlight = false;
    }
}

void Widget::setSwallowTouches(bool swallow) {
    // The value is stored even with no listener, so a listener made later by setTouchEnabled takes
    // it.
    _swallowTouches = swallow;
    if (_touchListener) _touchListener->setSwallowTouches(swallow);
}

// The camera is ignored. The point is converted to node space and written to p when p is given,
// then tested against the rectangle from the origin to the content size.
bool Widget::hitTest(const Vec2& pt, const Camera* /*camera*/, Vec3* p) const {
    const Vec2 local = convertToNodeSpace(pt);
    if (p) *p = Vec3(local.x, local.y, 0.0f);
    return Rect(0.0f, 0.0f, _contentSize.width, _contentSize.height).containsPoint(local);
}

// Walks every ancestor and skips those that are not widgets. Each widget ancestor that clips its
// children for touches must also contain the point. For example, a child scrolled out of a
// clipping parent's area gets false.
bool Widget::isClippingParentContainsPoint(const Vec2& pt) const {
    for (Node* node = getParent(); node; node = node->getParent()) {
        auto* widget = dynamic_cast<Widget*>(node);
        if (widget && widget->clipsChildrenForTouches() && !widget->hitTest(pt, nullptr, nullptr))
            return false;
    }
    return true;
}

bool Widget::isAncestorsEnabled() const {
    for (Node* node = getParent(); node; node = node->getParent()) {
        auto* widget = dynamic_cast<Widget*>(node);
        // Any disabled widget ancestor, at any depth, makes the whole chain count as disabled.
        if (widget && !widget->isEnabled()) return false;
    }
    return true;
}

bool Widget::onTouchBegan(Touch* touch, Event* /*event*/) {
    // Holds a reference so the widget outlives listeners that may remove it during this call.
    RefGuard hold(this);
    // The flag is reset first, so a refused touch always leaves _hitted false.
    _hitted = false;
    if (isEnabled() && isAncestorsEnabled() && isVisibleWithParents(this)) {
        _touchBeganPosition = touch->getLocation();
        _hitted = hitTest(_touchBeganPosition, nullptr, nullptr) &&
                  isClippingParentContainsPoint(_touchBeganPosition);
    }
    // A refused touch sets no highlight and dispatches nothing.
    if (!_hitted) return false;
    setHighlighted(true);
    // Widget ancestors see BEGAN before this widget's own listeners do.
    if (_propagateTouchEvents) propagateTouchEvent(TouchEventType::BEGAN, this, touch);
    pushDownEvent();
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event* /*event*/) {
    RefGuard hold(this);
    _touchMovePosition = touch->getLocation();
    // The highlight follows whether the touch is still inside. onTouchEnded reads it to choose
    // between a click and a cancel.
    setHighlighted(hitTest(_touchMovePosition, nullptr, nullptr));
    if (_propagateTouchEvents) propagateTouchEvent(TouchEventType::MOVED, this, touch);
    moveEvent();
}

void Widget::onTouchEnded(Touch* touch, Event* /*event*/) {
    RefGuard hold(this);
    _touchEndPosition = touch->getLocation();
    if (_propagateTouchEvents) propagateTouchEvent(TouchEventType::ENDED, this, touch);
    // Released inside (and not taken over by a scrolling parent): a click; otherwise the press is cancelled.
    const bool inside = _highlight;
    setHighlighted(false);
    if (inside)
        releaseUpEvent();
    else
        cancelUpEvent();
}

void Widget::onTouchCancelled(Touch* touch, Event* /*event*/) {
    RefGuard hold(this);
    if (_propagateTouchEvents) propagateTouchEvent(TouchEventType::CANCELED, this, touch);
    setHighlighted(false);
    cancelUpEvent();
}

// The walk starts at the parent's interceptTouchEvent. The base version only forwards upward, so
// every widget ancestor gets the event, and a subclass that overrides it sees its descendants'
// touches.
void Widget::propagateTouchEvent(TouchEventType event, Widget* sender, Touch* touch) {
    if (Widget* parent = getWidgetParent()) parent->interceptTouchEvent(event, sender, touch);
}

void Widget::interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch) {
    if (Widget* parent = getWidgetParent()) parent->interceptTouchEvent(event, sender, touch);
}

void Widget::pushDownEvent() {
    dispatchTouchEvent(TouchEventType::BEGAN);
}

void Widget::moveEvent() {
    dispatchTouchEvent(TouchEventType::MOVED);
}

void Widget::releaseUpEvent() {
    dispatchTouchEvent(TouchEventType::ENDED);
}

void Widget::cancelUpEvent() {
    dispatchTouchEvent(TouchEventType::CANCELED);
}

void Widget::dispatchTouchEvent(TouchEventType type) {
    // Returns early when no listener would run: there is no touch callback, and either this is not
    // ENDED or there is no click callback.
    if (!_touchEventCallback && !(type == TouchEventType::ENDED && _clickEventCallback)) return;
    RefGuard hold(this);
    // Copies: a listener may replace itself while it runs.
    if (ccWidgetTouchCallback touched = _touchEventCallback) touched(this, type);
    // The click callback runs only for ENDED, after the touch callback.
    if (type != TouchEventType::ENDED) return;
    if (ccWidgetClickCallback clicked = _clickEventCallback) clicked(this);
}

}  // namespace ui
}  // namespace cocos2d

// Control touches and control script events.
#include "extension/Control.h"

#include "2d/LayerTouches.h"
#include "base/Autoreleased.h"
#include "base/ScriptSupport.h"
#include "base/Touch.h"
#include "extension/RefGuard.h"

namespace cocos2d {
namespace extension {

Control* Control::create() {
    // Hands back the new control only through autoreleasedIfInit, with init as the step that
    // decides whether it succeeds.
    return autoreleasedIfInit(new Control(), &Control::init);
}

Control::~Control() {
    // Removes the touch listener that init registered with listenForTouches.
    stopListeningForTouches(this, _touchListener);
}

bool Control::init() {
    if (!Layer::init()) return false;
    // A zero size makes onTouchBegan refuse every touch until a subclass or script gives the
    // control a width and a height.
    setContentSize(Size::ZERO);
    _touchListener = listenForTouches(this);
    // Init fails when no touch listener could be made, so every control that was created has one.
    return _touchListener != nullptr;
}

void Control::sendActionsForControlEvents(EventType controlEvents) {
    int mask = static_cast<int>(controlEvents);
    if (mask == 0) return;
    ScriptEngineProtocol* engine = ScriptEngineManager::getScriptEngineIfExists();
    if (!engine) return;
    RefGuard keep(this);
    // The script data points at the local mask, so the script can read it only while sendEvent
    // runs.
    BasicScriptData data(this, &mask);
    ScriptEvent event(kControlEvent, &data);
    engine->sendEvent(&event);
}

void Control::setEnabled(bool enabled) {
    _enabled = enabled;
    // The flag is cleared directly rather than through setHighlighted, so a subclass override of
    // setHighlighted is not called here.
    if (!enabled) _highlighted = false;
}

bool Control::isTouchInside(Touch* touch) {
    if (!touch) return false;
    Vec2 local = convertToNodeSpace(touch->getLocation());
    // The rectangle runs from the node's origin to its content size in node space: for a 100 by 40
    // control, a touch at local (50, 20) is inside and one at (-1, 20) is not.
    return Rect(0.0f, 0.0f, _contentSize.width, _contentSize.height).containsPoint(local);
}

bool Control::hasVisibleParents() const {
    return isVisibleWithParents(this);
}

bool Control::onTouchBegan(Touch* touch, Event* /*event*/) {
    if (!_enabled || !hasVisibleParents() || _contentSize.width <= 0 || _contentSize.height <= 0 ||
        !isTouchInside(touch))
        return false;
    // Guards the control across setHighlighted and the script, either of which may release it.
    RefGuard keep(this);
    setHighlighted(true);
    sendActionsForControlEvents(EventType::TOUCH_DOWN);
    return true;
}

void Control::onTouchMoved(Touch* touch, Event* /*event*/) {
    if (!_enabled) return;
    RefGuard keep(this);
    const bool inside = isTouchInside(touch);
    // For example, a highlighted touch that moves out sends DRAG_EXIT once and then DRAG_OUTSIDE
    // on each later move until it comes back, which sends DRAG_ENTER.
    if (inside && !_highlighted) {
        setHighlighted(true);
        sendActionsForControlEvents(EventType::DRAG_ENTER);
    } else if (inside) {
        sendActionsForControlEvents(EventType::DRAG_INSIDE);
    } else if (_highlighted) {
        setHighlighted(false);
        sendActionsForControlEvents(EventType::DRAG_EXIT);
    } else {
        sendActionsForControlEvents(EventType::DRAG_OUTSIDE);
    }
}

void Control::onTouchEnded(Touch* touch, Event* /*event*/) {
    RefGuard keep(this);
    // The highlight is cleared before the enabled check, so it also ends for a control that was
    // disabled during the touch.
    setHighlighted(false);
    if (!_enabled) return;
    sendActionsForControlEvents(isTouchInside(touch) ? EventType::TOUCH_UP_INSIDE
                                                     : EventType::TOUCH_UP_OUTSIDE);
}

void Control::onTouchCancelled(Touch* /*touch*/, Event* /*event*/) {
    RefGuard keep(this);
    setHighlighted(false);
    // A disabled control is unhighlighted but sends no cancel event.
    if (_enabled) sendActionsForControlEvents(EventType::TOUCH_CANCEL);
}

}  // namespace extension
}  // namespace cocos2d

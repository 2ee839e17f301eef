// Control touches and control script events.
#include "extension/Control.h"

#include "base/EventDispatcher.h"
#include "base/EventListenerTouch.h"
#include "base/ScriptSupport.h"
#include "base/Touch.h"
#include "extension/RefGuard.h"

#include <new>

namespace cocos2d {
namespace extension {

Control* Control::create() {
    auto* control = new (std::nothrow) Control();
    if (control && control->init()) {
        control->autorelease();
        return control;
    }
    delete control;
    return nullptr;
}

Control::~Control() {
    if (_touchListener) {
        if (_eventDispatcher) _eventDispatcher->removeEventListener(_touchListener);
        _touchListener->release();
    }
}

bool Control::init() {
    if (!Layer::init()) return false;
    setContentSize(Size::ZERO);
    _touchListener = EventListenerTouchOneByOne::create();
    if (!_touchListener) return false;
    _touchListener->retain();
    _touchListener->setSwallowTouches(true);
    _touchListener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    _touchListener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    _touchListener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    _touchListener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    if (_eventDispatcher) _eventDispatcher->addEventListenerWithSceneGraphPriority(_touchListener, this);
    return true;
}

void Control::sendActionsForControlEvents(EventType controlEvents) {
    int mask = static_cast<int>(controlEvents);
    if (mask == 0) return;
    ScriptEngineManager* manager = ScriptEngineManager::getInstanceIfExists();
    ScriptEngineProtocol* engine = manager ? manager->getScriptEngine() : nullptr;
    if (!engine) return;
    RefGuard keep(this);
    BasicScriptData data(this, &mask);
    ScriptEvent event(kControlEvent, &data);
    engine->sendEvent(&event);
}

void Control::setEnabled(bool enabled) {
    _enabled = enabled;
    if (!enabled) _highlighted = false;
}

Control::State Control::getState() const {
    if (!_enabled) return State::DISABLED;
    if (_selected) return State::SELECTED;
    if (_highlighted) return State::HIGH_LIGHTED;
    return State::NORMAL;
}

bool Control::isTouchInside(Touch* touch) {
    if (!touch) return false;
    Vec2 local = convertToNodeSpace(touch->getLocation());
    return Rect(0.0f, 0.0f, _contentSize.width, _contentSize.height).containsPoint(local);
}

bool Control::hasVisibleParents() const {
    for (const Node* node = this; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

bool Control::onTouchBegan(Touch* touch, Event* /*event*/) {
    if (!_enabled || !hasVisibleParents() || _contentSize.width <= 0 || _contentSize.height <= 0 ||
        !isTouchInside(touch))
        return false;
    RefGuard keep(this);
    setHighlighted(true);
    sendActionsForControlEvents(EventType::TOUCH_DOWN);
    return true;
}

void Control::onTouchMoved(Touch* touch, Event* /*event*/) {
    if (!_enabled) return;
    RefGuard keep(this);
    const bool inside = isTouchInside(touch);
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
    setHighlighted(false);
    if (!_enabled) return;
    sendActionsForControlEvents(isTouchInside(touch) ? EventType::TOUCH_UP_INSIDE
                                                     : EventType::TOUCH_UP_OUTSIDE);
}

void Control::onTouchCancelled(Touch* /*touch*/, Event* /*event*/) {
    RefGuard keep(this);
    setHighlighted(false);
    if (_enabled) sendActionsForControlEvents(EventType::TOUCH_CANCEL);
}

}  // namespace extension
}  // namespace cocos2d

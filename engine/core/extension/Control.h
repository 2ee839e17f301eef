// The base of the extension controls: a layer that turns the touches it claims into control events and
// tells the script engine about each batch of events.
#pragma once

#include "2d/Layer.h"

namespace cocos2d {

class EventListenerTouchOneByOne;

namespace extension {

class Control : public Layer {
public:
    // One bit per event; a mask may combine them.
    enum class EventType {
        TOUCH_DOWN = 1 << 0,
        DRAG_INSIDE = 1 << 1,
        DRAG_OUTSIDE = 1 << 2,
        DRAG_ENTER = 1 << 3,
        DRAG_EXIT = 1 << 4,
        TOUCH_UP_INSIDE = 1 << 5,
        TOUCH_UP_OUTSIDE = 1 << 6,
        TOUCH_CANCEL = 1 << 7,
        VALUE_CHANGED = 1 << 8,
    };
    static constexpr int kEventTypeCount = 9;

    static Control* create();

    Control() = default;
    ~Control() override;
    // A control starts with no size: it claims touches only once it has one.
    bool init() override;

    // Sends one control script event carrying the whole mask (0 sends nothing). The control stays alive
    // while the script runs, even if the script releases it.
    virtual void sendActionsForControlEvents(EventType controlEvents);
    void sendActionsForControlEvents(int mask) { sendActionsForControlEvents(static_cast<EventType>(mask)); }

    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return _enabled; }
    virtual void setSelected(bool selected) { _selected = selected; }
    bool isSelected() const { return _selected; }
    virtual void setHighlighted(bool highlighted) { _highlighted = highlighted; }
    bool isHighlighted() const { return _highlighted; }

    // Whether the touch lies on the control's content rectangle.
    virtual bool isTouchInside(Touch* touch);
    // Whether the control and every ancestor are visible.
    bool hasVisibleParents() const;

    // Touch down on the control claims the touch; moves report dragging inside, outside, entering and
    // leaving; the end reports up inside or outside.
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

protected:
    bool _enabled = true;
    bool _selected = false;
    bool _highlighted = false;
    EventListenerTouchOneByOne* _touchListener = nullptr;
};

}  // namespace extension
}  // namespace cocos2d

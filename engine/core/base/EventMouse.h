// A mouse button, move or scroll event. Positions are design units with y up, like scene positions.
#pragma once

#include "base/Event.h"
#include "math/Vec2.h"

namespace cocos2d {

class EventMouse : public Event {
public:
    // EventListenerMouse routes MOUSE_NONE to no callback.
    enum class MouseEventType { MOUSE_NONE, MOUSE_DOWN, MOUSE_UP, MOUSE_MOVE, MOUSE_SCROLL };
    enum class MouseButton {
        // BUTTON_UNSET is the value until setMouseButton is called; real buttons are numbered from
        // 0.
        BUTTON_UNSET = -1,
        BUTTON_LEFT = 0,
        BUTTON_RIGHT = 1,
        BUTTON_MIDDLE = 2,
        BUTTON_4 = 3,
        BUTTON_5 = 4,
        BUTTON_6 = 5,
        BUTTON_7 = 6,
        BUTTON_8 = 7,
    };

    // The event type is fixed at construction; everything else starts zeroed or unset.
    explicit EventMouse(MouseEventType mouseEventCode)
        : Event(Type::MOUSE), _mouseEventType(mouseEventCode) {}

    // Both amounts stay 0 until this is called.
    void setScrollData(float scrollX, float scrollY) {
        _scrollX = scrollX;
        _scrollY = scrollY;
    }
    float getScrollX() const { return _scrollX; }
    float getScrollY() const { return _scrollY; }

    // The first call also fixes the start location; later calls move the current one to the previous.
    void setCursorPosition(float x, float y) {
        // Example: a first call (10, 20) sets start, current and previous to (10, 20), so getDelta
        // is (0, 0). A second call (15, 22) makes previous (10, 20) and current (15, 22), giving a
        // delta of (5, 2), while start is unchanged.
        _prevPoint = _startPointCaptured ? _point : Vec2(x, y);
        _point.set(x, y);
        if (!_startPointCaptured) {
            _startPoint = _point;
            _startPointCaptured = true;
        }
    }
    float getCursorX() const { return _point.x; }
    float getCursorY() const { return _point.y; }

    void setMouseButton(MouseButton button) { _mouseButton = button; }
    MouseButton getMouseButton() const { return _mouseButton; }
    MouseEventType getMouseEventType() const { return _mouseEventType; }

    Vec2 getLocation() const { return _point; }
    Vec2 getPreviousLocation() const { return _prevPoint; }
    Vec2 getStartLocation() const { return _startPoint; }
    Vec2 getDelta() const { return _point - _prevPoint; }
    // The InView getters return the same points as the plain ones, because positions are stored
    // only once.
    Vec2 getLocationInView() const { return _point; }
    Vec2 getPreviousLocationInView() const { return _prevPoint; }
    Vec2 getStartLocationInView() const { return _startPoint; }

private:
    MouseEventType _mouseEventType;
    MouseButton _mouseButton = MouseButton::BUTTON_UNSET;
    float _scrollX = 0.0f;
    float _scrollY = 0.0f;
    // Set by the first setCursorPosition call and never cleared.
    bool _startPointCaptured = false;
    Vec2 _startPoint;
    Vec2 _point;
    Vec2 _prevPoint;
};

}  // namespace cocos2d

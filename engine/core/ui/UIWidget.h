// The base of the UI widgets: a node that is hit by touches inside its content rectangle, reports touch
// phases and clicks to its listeners, can hold the keyboard focus, and can be copied with its children.
#pragma once

#include "2d/Node.h"
#include "ui/UILayoutParameter.h"

#include <functional>
#include <string>

namespace cocos2d {

class Camera;
class Event;
class EventListenerTouchOneByOne;
class Touch;

namespace ui {

class Widget : public Node {
public:
    enum class FocusDirection { LEFT, RIGHT, UP, DOWN };
    enum class PositionType { ABSOLUTE, PERCENT };
    enum class SizeType { ABSOLUTE, PERCENT };
    enum class TouchEventType { BEGAN = 0, MOVED = 1, ENDED = 2, CANCELED = 3 };
    enum class TextureResType { LOCAL = 0, PLIST = 1 };
    enum class BrightStyle { NONE = -1, NORMAL, HIGHLIGHT };

    typedef std::function<void(Ref*, TouchEventType)> ccWidgetTouchCallback;
    typedef std::function<void(Ref*)> ccWidgetClickCallback;

    static Widget* create();

    Widget();
    ~Widget() override;
    bool init() override;

    // ---- state ----
    // A disabled widget (or one under a disabled widget) claims no touches.
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return _enabled; }
    void setBright(bool bright);
    bool isBright() const { return _bright; }
    // Pressed look: on while a claimed touch stays inside.
    virtual void setHighlighted(bool highlighted);
    bool isHighlighted() const { return _highlight; }
    void setFlippedX(bool flipped) { _flippedX = flipped; }
    bool isFlippedX() const { return _flippedX; }
    void setFlippedY(bool flipped) { _flippedY = flipped; }
    bool isFlippedY() const { return _flippedY; }

    // ---- touches ----
    // On: a swallowing one-by-one touch listener that follows this widget in the scene graph.
    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return _touchEnabled; }
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return _swallowTouches; }
    // Touch phases also go to the parent widget (scroll views use them to scroll from a pressed child).
    void setPropagateTouchEvents(bool propagate) { _propagateTouchEvents = propagate; }
    bool isPropagateTouchEvents() const { return _propagateTouchEvents; }

    // Whether the world point lies in the content rectangle. Cameras are not modelled; `p`, when given,
    // receives the point in node space.
    virtual bool hitTest(const Vec2& pt, const Camera* camera, Vec3* p) const;
    // False when an ancestor that clips its children does not contain the world point.
    bool isClippingParentContainsPoint(const Vec2& pt) const;

    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);
    // A descendant's touch phase; the default passes it on to the parent widget.
    virtual void interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch);
    void propagateTouchEvent(TouchEventType event, Widget* sender, Touch* touch);

    const Vec2& getTouchBeganPosition() const { return _touchBeganPosition; }
    const Vec2& getTouchMovePosition() const { return _touchMovePosition; }
    const Vec2& getTouchEndPosition() const { return _touchEndPosition; }

    // Each replaces the previous listener.
    void addTouchEventListener(const ccWidgetTouchCallback& callback) { _touchEventCallback = callback; }
    void addClickEventListener(const ccWidgetClickCallback& callback) { _clickEventCallback = callback; }
    // Reports one touch phase to the touch listener and, for ENDED, the click to the click listener. The
    // widget stays alive while the listeners run, even if they remove it.
    void dispatchTouchEvent(TouchEventType type);

    // ---- focus ----
    bool isFocused() const { return _focused; }
    // Marks the widget as the focused one (or not) without telling focus listeners.
    virtual void setFocused(bool focus);
    bool isFocusEnabled() const { return _focusEnabled; }
    void setFocusEnabled(bool enabled) { _focusEnabled = enabled; }
    // Moves the focus here and tells the focus listeners (lost, gained).
    void requestFocus();
    void dispatchFocusEvent(Widget* widgetLoseFocus, Widget* widgetGetFocus);
    static Widget* getCurrentFocusedWidget();

    // ---- layout ----
    // Retained while set.
    void setLayoutParameter(LayoutParameter* parameter);
    LayoutParameter* getLayoutParameter() const { return _layoutParameter; }
    // True: the size follows the widget's own content (image, text); false: the size set is kept.
    virtual void ignoreContentAdaptWithSize(bool ignore);
    void setContentSize(const Size& contentSize) override;
    // The anchor point in world coordinates.
    Vec2 getWorldPosition() const;
    Widget* getWidgetParent() const;

    // Names an editor gave the widget's callback; kept for the layout readers.
    void setCallbackName(const std::string& name) { _callbackName = name; }
    const std::string& getCallbackName() const { return _callbackName; }
    void setCallbackType(const std::string& type) { _callbackType = type; }
    const std::string& getCallbackType() const { return _callbackType; }

    // ---- copies ----
    // A new widget of the same class with the same properties and copies of the child widgets (autoreleased).
    Widget* clone();
    // Takes over the model's properties, its listeners and the class's own settings.
    void copyProperties(Widget* model);

    void onEnter() override;
    void onExit() override;

protected:
    virtual Widget* createCloneInstance();
    virtual void copySpecialProperties(Widget* model);
    virtual void copyClonedWidgetChildren(Widget* model);
    // Where a clone puts a copied child.
    virtual void addClonedChild(Widget* child);
    // A widget that clips its children hides the parts of them outside its content rectangle from touches.
    virtual bool clipsChildrenForTouches() const { return false; }
    // The size the widget's content asks for when the content size follows it.
    virtual Size getAutoRenderSize() const { return _contentSize; }
    void updateSizeFromContent();

    // The touch phases a claimed touch goes through.
    virtual void pushDownEvent();
    virtual void moveEvent();
    virtual void releaseUpEvent();
    virtual void cancelUpEvent();

    bool isAncestorsEnabled() const;

    bool _enabled = true;
    bool _bright = true;
    bool _highlight = false;
    bool _touchEnabled = false;
    bool _swallowTouches = true;
    bool _propagateTouchEvents = true;
    bool _hitted = false;
    bool _focused = false;
    bool _focusEnabled = true;
    bool _ignoreSize = false;
    bool _flippedX = false;
    bool _flippedY = false;
    Size _customSize;
    Vec2 _touchBeganPosition;
    Vec2 _touchMovePosition;
    Vec2 _touchEndPosition;
    EventListenerTouchOneByOne* _touchListener = nullptr;
    ccWidgetTouchCallback _touchEventCallback;
    ccWidgetClickCallback _clickEventCallback;
    LayoutParameter* _layoutParameter = nullptr;
    std::string _callbackName;
    std::string _callbackType;

private:
    static Widget* s_focusedWidget;
};

}  // namespace ui
}  // namespace cocos2d

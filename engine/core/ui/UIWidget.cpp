// Widget state, focus, layout parameter and copies.
#include "ui/UIWidget.h"

#include "base/Autoreleased.h"
#include "base/Director.h"
#include "base/EventDispatcher.h"
#include "base/EventFocus.h"
#include "base/EventListenerTouch.h"

namespace cocos2d {
namespace ui {

// The single widget marked focused across all widgets. It is cleared when that widget loses focus,
// leaves the screen or is destroyed.
Widget* Widget::s_focusedWidget = nullptr;

Widget* Widget::create() {
    return autoreleasedIfInit(new Widget(), &Widget::init);
}

Widget::Widget() = default;

Widget::~Widget() {
    // Clears the static pointer so it never points at a destroyed widget.
    if (s_focusedWidget == this) s_focusedWidget = nullptr;
    setTouchEnabled(false);
    // Balances the retain taken in setLayoutParameter.
    if (_layoutParameter) _layoutParameter->release();
}

bool Widget::init() {
    if (!Node::init()) return false;
    // Widgets are centred on their position by default.
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

void Widget::onEnter() {
    Node::onEnter();
}

void Widget::onExit() {
    // A widget off the screen keeps neither the pressed look nor the focus.
    _highlight = false;
    if (s_focusedWidget == this) setFocused(false);
    Node::onExit();
}

void Widget::setEnabled(bool enabled) {
    _enabled = enabled;
    // Disabling drops the pressed look; enabling it again does not restore that look.
    if (!enabled) _highlight = false;
}

void Widget::setBright(bool bright) {
    _bright = bright;
}

void Widget::setHighlighted(bool highlighted) {
    _highlight = highlighted;
}

// ---- focus ----

void Widget::setFocused(bool focus) {
    _focused = focus;
    if (focus) {
        // One widget holds the focus at a time.
        if (s_focusedWidget && s_focusedWidget != this) s_focusedWidget->_focused = false;
        s_focusedWidget = this;
    } else if (s_focusedWidget == this) {
        // Unfocusing a widget that is not the holder leaves the holder unchanged.
        s_focusedWidget = nullptr;
    }
}

Widget* Widget::getCurrentFocusedWidget() {
    return s_focusedWidget;
}

void Widget::requestFocus() {
    // A widget that already holds the focus raises no event.
    if (s_focusedWidget == this) return;
    dispatchFocusEvent(s_focusedWidget, this);
}

void Widget::dispatchFocusEvent(Widget* widgetLoseFocus, Widget* widgetGetFocus) {
    // A widget named as losing the focus that does not hold it stands for the one that does.
    if (widgetLoseFocus && !widgetLoseFocus->isFocused()) widgetLoseFocus = s_focusedWidget;
    // When the same widget would lose and gain the focus, including both being null, nothing
    // changes and no event is sent.
    if (widgetLoseFocus == widgetGetFocus) return;
    // Listeners may remove either widget; both stay alive until every listener has run.
    if (widgetLoseFocus) widgetLoseFocus->retain();
    if (widgetGetFocus) widgetGetFocus->retain();
    if (widgetLoseFocus) widgetLoseFocus->setFocused(false);
    if (widgetGetFocus) widgetGetFocus->setFocused(true);
    // The flags change before the listeners run, so the listeners see the new focus state.
    if (EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher()) {
        EventFocus event(widgetLoseFocus, widgetGetFocus);
        dispatcher->dispatchEvent(&event);
    }
    if (widgetGetFocus) widgetGetFocus->release();
    if (widgetLoseFocus) widgetLoseFocus->release();
}

// ---- layout ----

void Widget::setLayoutParameter(LayoutParameter* parameter) {
    if (parameter == _layoutParameter) return;
    // The new parameter is retained before the old one is released.
    if (parameter) parameter->retain();
    if (_layoutParameter) _layoutParameter->release();
    _layoutParameter = parameter;
}

void Widget::ignoreContentAdaptWithSize(bool ignore) {
    _ignoreSize = ignore;
    // Switching the mode resizes at once: either to the content's size or back to the last size
    // set from outside.
    Node::setContentSize(ignore ? getAutoRenderSize() : _customSize);
}

void Widget::setContentSize(const Size& contentSize) {
    // While the size follows the content, a size set from outside is kept for when it no longer does.
    _customSize = contentSize;
    // For example, with _ignoreSize on, setContentSize(200x50) on a Text stores 200x50, but the
    // node keeps the text's size until the mode is switched off.
    Node::setContentSize(_ignoreSize ? getAutoRenderSize() : contentSize);
}

void Widget::updateSizeFromContent() {
    // Does nothing while a size set from outside is kept.
    if (_ignoreSize) Node::setContentSize(getAutoRenderSize());
}

Vec2 Widget::getWorldPosition() const {
    return convertToWorldSpace(getAnchorPointInPoints());
}

Widget* Widget::getWidgetParent() const {
    return dynamic_cast<Widget*>(getParent());
}

// ---- copies ----

Widget* Widget::createCloneInstance() {
    return Widget::create();
}

Widget* Widget::clone() {
    // The subclass's createCloneInstance chooses the class, and copyProperties ends by running
    // that class's copySpecialProperties.
    Widget* copy = createCloneInstance();
    if (!copy) return nullptr;
    copy->copyProperties(this);
    copy->copyClonedWidgetChildren(this);
    return copy;
}

void Widget::copyClonedWidgetChildren(Widget* model) {
    for (Node* child : model->getChildren()) {
        if (auto* widget = dynamic_cast<Widget*>(child)) {
            // Only Widget children are copied, and other nodes are left out. Each copy is itself a
            // full clone, children included.
            if (Widget* copy = widget->clone()) addClonedChild(copy);
        }
    }
}

void Widget::addClonedChild(Widget* child) {
    addChild(child);
}

void Widget::copySpecialProperties(Widget* /*model*/) {}

void Widget::copyProperties(Widget* model) {
    // Copying from null or from the widget itself does nothing.
    if (!model || model == this) return;
    setEnabled(model->isEnabled());
    setVisible(model->isVisible());
    setBright(model->isBright());
    setTouchEnabled(model->isTouchEnabled());
    setSwallowTouches(model->isSwallowTouches());
    setPropagateTouchEvents(model->isPropagateTouchEvents());
    setFocusEnabled(model->isFocusEnabled());
    setName(model->getName());
    setTag(model->getTag());
    setLocalZOrder(model->getLocalZOrder());
    setCallbackName(model->getCallbackName());
    setCallbackType(model->getCallbackType());
    // The size fields are set directly so the model's size is taken as it stands, rather than
    // being recomputed through setContentSize.
    _ignoreSize = model->_ignoreSize;
    _customSize = model->_customSize;
    Node::setContentSize(model->getContentSize());
    setAnchorPoint(model->getAnchorPoint());
    setPosition(model->getPosition());
    setScaleX(model->getScaleX());
    setScaleY(model->getScaleY());
    setRotationSkewX(model->getRotationSkewX());
    setRotationSkewY(model->getRotationSkewY());
    setSkewX(model->getSkewX());
    setSkewY(model->getSkewY());
    setFlippedX(model->isFlippedX());
    setFlippedY(model->isFlippedY());
    setColor(model->getColor());
    setOpacity(model->getOpacity());
    setCascadeColorEnabled(model->isCascadeColorEnabled());
    setCascadeOpacityEnabled(model->isCascadeOpacityEnabled());
    LayoutParameter* parameter = model->getLayoutParameter();
    // The copy gets a clone of the model's layout parameter, so the two widgets do not share one.
    setLayoutParameter(parameter ? parameter->clone() : nullptr);
    _touchEventCallback = model->_touchEventCallback;
    _clickEventCallback = model->_clickEventCallback;
    // The class's own settings are copied last, after the common ones.
    copySpecialProperties(model);
}

}  // namespace ui
}  // namespace cocos2d

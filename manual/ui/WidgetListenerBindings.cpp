// The widget listener functions: each installs an engine callback that calls the given Lua function by its
// reference id, and enters the id as a custom handler of the widget, released with the widget's handlers.
#include "UiCallbacks.h"
#include "UiManual.h"

#include "LuaScriptHandlerMgr.h"
#include "cocos2d/ManualSupport.h"

#include "ui/CocosGUI.h"

#include <functional>

using namespace cocos2d;

namespace manual {

namespace {

// One listener function: its class, its Lua name (for the receiver error), and its argument-count message
// with the name that message gives it.
struct ListenerSpec {
    // The class the receiver must belong to, checked by checkSelf.
    const char* className;
    // Full "Class:method" name, given to checkSelf for its receiver error.
    const char* luaName;
    // Which argument-count message expectCount uses for this method.
    CountMessage countMessage;
    // The name that count message prints; it is the bare method name, unlike luaName.
    const char* countName;
};

// The sender of most callbacks goes out as "cc.Ref"; the object push gives it its own registered class.
int pushSenderAndType(LuaStack* stack, Ref* sender, int type) {
    // Whatever the concrete sender is, the class named here is "cc.Ref".
    stack->pushObject(sender, "cc.Ref");
    stack->pushInt(type);
    return 2;
}

// Spec is bound by reference, so each spec must be an object with static storage, as the constexpr
// specs below are; every combination of type, spec and installer is a separate function. The
// callback is installed before its id is registered as a custom handler.
template <class T, const ListenerSpec& Spec, void (*Install)(T*, int)>
int addListener(lua_State* L) {
    T* self = checkSelf<T>(L, Spec.className, Spec.luaName);
    expectCount(L, Spec.countMessage, Spec.countName, 1);
    const int handler = refHandler(L, 2);
    Install(self, handler);
    ScriptHandlerMgr::getInstance()->addCustomHandler(self, handler);
    return 0;
}

// The callback of the listeners told (sender, event type): the sender, then the type's number.
template <class EventType>
std::function<void(Ref*, EventType)> senderAndType(int handler) {
    // Only the integer id is captured; callHandler finds the running Lua stack when the event
    // fires, not when the listener is added.
    return [handler](Ref* sender, EventType type) {
        callHandler(handler, [&](LuaStack* stack) {
            // The enum goes out as its underlying number, so scripts compare it against integers.
            return pushSenderAndType(stack, sender, static_cast<int>(type));
        });
    };
}

void installTouch(ui::Widget* widget, int handler) {
    // Touch events use the shared (sender, type) shape.
    widget->addTouchEventListener(senderAndType<ui::Widget::TouchEventType>(handler));
}

void installClick(ui::Widget* widget, int handler) {
    // A click carries no event type, so only the sender is passed: one argument.
    widget->addClickEventListener([handler](Ref* sender) {
        callHandler(handler, [&](LuaStack* stack) {
            stack->pushObject(sender, "cc.Ref");
            return 1;
        });
    });
}

void installCheckBox(ui::CheckBox* box, int handler) {
    box->addEventListener(senderAndType<ui::CheckBox::EventType>(handler));
}

void installRadioButton(ui::RadioButton* button, int handler) {
    // The sender arrives typed as a radio button, so it is pushed under "ccui.RadioButton"
    // directly rather than as "cc.Ref".
    button->addEventListener([handler](ui::RadioButton* sender, ui::RadioButton::EventType type) {
        callHandler(handler, [&](LuaStack* stack) {
            stack->pushObject(sender, "ccui.RadioButton");
            stack->pushInt(static_cast<int>(type));
            return 2;
        });
    });
}

void installRadioButtonGroup(ui::RadioButtonGroup* group, int handler) {
    // The group's callback gives the chosen button, its index and the event type: three arguments,
    // in that order.
    group->addEventListener(
        [handler](ui::RadioButton* button, int index, ui::RadioButtonGroup::EventType type) {
            callHandler(handler, [&](LuaStack* stack) {
                stack->pushObject(button, "ccui.RadioButton");
                stack->pushInt(index);
                stack->pushInt(static_cast<int>(type));
                return 3;
            });
        });
}

void installSlider(ui::Slider* slider, int handler) {
    // Slider events: sender and type.
    slider->addEventListener(senderAndType<ui::Slider::EventType>(handler));
}

void installTextField(ui::TextField* field, int handler) {
    // Text field events: sender and type.
    field->addEventListener(senderAndType<ui::TextField::EventType>(handler));
}

void installPageView(ui::PageView* view, int handler) {
    // Page view events: sender and type.
    view->addEventListener(senderAndType<ui::PageView::EventType>(handler));
}

// The scroll view's own setter, also reached on a list view for its scroll events.
void installScrollView(ui::ScrollView* view, int handler) {
    // The qualified call picks the scroll view's own setter; on a ListView the unqualified name
    // would mean the list view's addEventListener, which installListView uses and which hides the
    // base one.
    view->ui::ScrollView::addEventListener(senderAndType<ui::ScrollView::EventType>(handler));
}

void installListView(ui::ListView* view, int handler) {
    // The list view's own event setter, separate from its scroll events.
    view->addEventListener(senderAndType<ui::ListView::EventType>(handler));
}

void installListViewScroll(ui::ListView* view, int handler) {
    // Through the scroll view's setter, so a list view can hold one handler for list events and
    // another for scroll events.
    installScrollView(view, handler);
}

// Namespace-scope constexpr objects, so they can be bound as the reference template argument of
// addListener.
constexpr ListenerSpec kWidgetTouch = {"ccui.Widget", "ccui.Widget:addTouchEventListener",
                                       CountMessage::WidgetQuoted, "addTouchEventListener"};
constexpr ListenerSpec kWidgetClick = {"ccui.Widget", "ccui.Widget:addClickEventListener",
                                       CountMessage::WidgetQuoted, "addClickEventListener"};
constexpr ListenerSpec kCheckBox = {"ccui.CheckBox", "ccui.CheckBox:addEventListener",
                                    CountMessage::CheckBoxQuoted, "addEventListener"};
constexpr ListenerSpec kRadioButton = {"ccui.RadioButton", "ccui.RadioButton:addEventListener",
                                       CountMessage::RadioButtonQuoted, "addEventListener"};
constexpr ListenerSpec kRadioButtonGroup = {"ccui.RadioButtonGroup", "ccui.RadioButtonGroup:addEventListener",
                                            CountMessage::RadioButtonGroupQuoted, "addEventListener"};
constexpr ListenerSpec kSlider = {"ccui.Slider", "ccui.Slider:addEventListener", CountMessage::SliderQuoted,
                                  "addEventListener"};
constexpr ListenerSpec kTextField = {"ccui.TextField", "ccui.TextField:addEventListener",
                                     CountMessage::TextFieldQuoted, "addEventListener"};
constexpr ListenerSpec kPageView = {"ccui.PageView", "ccui.PageView:addEventListener",
                                    CountMessage::PageViewQuoted, "addEventListener"};
constexpr ListenerSpec kScrollView = {"ccui.ScrollView", "ccui.ScrollView:addEventListener",
                                      CountMessage::ScrollViewQuoted, "addEventListener"};
constexpr ListenerSpec kListView = {"ccui.ListView", "ccui.ListView:addEventListener",
                                    CountMessage::ListViewQuoted, "addEventListener"};
// Same class and count message as kListView, with its own Lua name for the second ListView method.
constexpr ListenerSpec kListViewScroll = {"ccui.ListView", "ccui.ListView:addScrollViewEventListener",
                                          CountMessage::ListViewQuoted, "addScrollViewEventListener"};

// Each list ends with {nullptr, nullptr}, as luaL_Reg lists must.
const luaL_Reg kWidgetMethods[] = {
    {"addTouchEventListener", addListener<ui::Widget, kWidgetTouch, installTouch>},
    {"addClickEventListener", addListener<ui::Widget, kWidgetClick, installClick>},
    {nullptr, nullptr},
};
const luaL_Reg kCheckBoxMethods[] = {
    {"addEventListener", addListener<ui::CheckBox, kCheckBox, installCheckBox>},
    {nullptr, nullptr},
};
const luaL_Reg kRadioButtonMethods[] = {
    {"addEventListener", addListener<ui::RadioButton, kRadioButton, installRadioButton>},
    {nullptr, nullptr},
};
const luaL_Reg kRadioButtonGroupMethods[] = {
    {"addEventListener", addListener<ui::RadioButtonGroup, kRadioButtonGroup, installRadioButtonGroup>},
    {nullptr, nullptr},
};
const luaL_Reg kSliderMethods[] = {
    {"addEventListener", addListener<ui::Slider, kSlider, installSlider>},
    {nullptr, nullptr},
};
const luaL_Reg kTextFieldMethods[] = {
    {"addEventListener", addListener<ui::TextField, kTextField, installTextField>},
    {nullptr, nullptr},
};
const luaL_Reg kPageViewMethods[] = {
    {"addEventListener", addListener<ui::PageView, kPageView, installPageView>},
    {nullptr, nullptr},
};
const luaL_Reg kScrollViewMethods[] = {
    {"addEventListener", addListener<ui::ScrollView, kScrollView, installScrollView>},
    {nullptr, nullptr},
};
// Both ListView methods go into one list, so one addMethods call installs them together.
const luaL_Reg kListViewMethods[] = {
    {"addEventListener", addListener<ui::ListView, kListView, installListView>},
    {"addScrollViewEventListener", addListener<ui::ListView, kListViewScroll, installListViewScroll>},
    {nullptr, nullptr},
};

// The widget installer's steps, in order.
const struct {
    // The class table the methods are merged into.
    const char* className;
    // Its null-terminated method list; the last two lists are defined in the layout parameter and
    // edit box files.
    const luaL_Reg* methods;
} kWidgetInstallSteps[] = {
    {"ccui.Widget", kWidgetMethods},           {"ccui.CheckBox", kCheckBoxMethods},
    {"ccui.RadioButton", kRadioButtonMethods}, {"ccui.RadioButtonGroup", kRadioButtonGroupMethods},
    {"ccui.Slider", kSliderMethods},           {"ccui.TextField", kTextFieldMethods},
    {"ccui.PageView", kPageViewMethods},       {"ccui.ScrollView", kScrollViewMethods},
    {"ccui.ListView", kListViewMethods},       {"ccui.LayoutParameter", kLayoutParameterManualMethods},
    {"ccui.EditBox", kEditBoxManualMethods},
};

}  // namespace

// Runs every step in array order, one addMethods call per class.
void installWidgetManualMethods(lua_State* L) {
    for (const auto& step : kWidgetInstallSteps)
        addMethods(L, step.className, step.methods);
}

}  // namespace manual

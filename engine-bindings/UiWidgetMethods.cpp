// Plain methods of the ui module's widgets: the base widget, layouts, buttons, check and radio buttons,
// sliders, texts, text fields, edit boxes, stretchable images, layout parameters and the helper.
#include "UiClassMethods.h"
#include "UiMethodMacros.h"

#include "ui/CocosGUI.h"

using namespace cocos2d;
using bindings::argumentCount;
using bindings::wrongArgumentCount;

namespace {

// Lua class names for receiver checks, argument checks and pushed results; each create function
// pushes its new object under its own class, so ccui.Button:create returns a ccui.Button value.
const char* const kWidget = "ccui.Widget";
const char* const kLayout = "ccui.Layout";
const char* const kButton = "ccui.Button";
const char* const kCheckBox = "ccui.CheckBox";
const char* const kRadioButton = "ccui.RadioButton";
const char* const kRadioButtonGroup = "ccui.RadioButtonGroup";
const char* const kSlider = "ccui.Slider";
const char* const kText = "ccui.Text";
const char* const kTextField = "ccui.TextField";
const char* const kEditBox = "ccui.EditBox";
const char* const kScale9Sprite = "ccui.Scale9Sprite";
const char* const kLayoutParameter = "ccui.LayoutParameter";

// Optional string arguments of the create functions ("" when absent).
std::string optionalString(lua_State* L, int lo, const char* fn) {
    // lua_gettop counts the receiver at index 1, so lo is a stack index, not an argument number:
    // for ccui.Button:create("n.png") the top is 2, and optionalString(L, 3, fn) gives an empty
    // string without any check.
    return lua_gettop(L) >= lo ? bindings::checkString(L, lo, fn) : std::string();
}

// Same test as optionalString: a present value is read with checkInt and cast to TextureResType,
// and an absent one gives LOCAL. For ccui.Slider:create("bar.png", "ball.png") the top is 3, so
// index 4 yields LOCAL.
ui::Widget::TextureResType optionalResType(lua_State* L, int lo, const char* fn) {
    return lua_gettop(L) >= lo ? static_cast<ui::Widget::TextureResType>(bindings::checkInt(L, lo, fn))
                               : ui::Widget::TextureResType::LOCAL;
}

// ---- ccui.Widget ----

int Widget_create(lua_State* L) {
    // No script arguments are parsed here; createObject makes a plain widget and pushes it under
    // ccui.Widget.
    return bindings::createObject<ui::Widget>(L, kWidget, "ccui.Widget:create");
}

// The bool, Vec2 and string members follow the one-shape macros. clone pushes its copy as
// ccui.Widget and getLayoutParameter as ccui.LayoutParameter, while setLayoutParameter refuses a
// null argument.
UI_SET_BOOL(Widget, ui::Widget, "ccui.Widget", setTouchEnabled)
UI_GET_BOOL(Widget, ui::Widget, "ccui.Widget", isTouchEnabled)
UI_SET_BOOL(Widget, ui::Widget, "ccui.Widget", setEnabled)
UI_GET_BOOL(Widget, ui::Widget, "ccui.Widget", isEnabled)
UI_SET_BOOL(Widget, ui::Widget, "ccui.Widget", setBright)
UI_GET_BOOL(Widget, ui::Widget, "ccui.Widget", isBright)
UI_SET_BOOL(Widget, ui::Widget, "ccui.Widget", setHighlighted)
UI_GET_BOOL(Widget, ui::Widget, "ccui.Widget", isHighlighted)
UI_SET_BOOL(Widget, ui::Widget, "ccui.Widget", setFocused)
UI_GET_BOOL(Widget, ui::Widget, "ccui.Widget", isFocused)
UI_SET_BOOL(Widget, ui::Widget, "ccui.Widget", setFocusEnabled)
UI_GET_BOOL(Widget, ui::Widget, "ccui.Widget", isFocusEnabled)
UI_ACTION(Widget, ui::Widget, "ccui.Widget", requestFocus)
UI_SET_BOOL(Widget, ui::Widget, "ccui.Widget", setSwallowTouches)
UI_GET_BOOL(Widget, ui::Widget, "ccui.Widget", isSwallowTouches)
UI_SET_BOOL(Widget, ui::Widget, "ccui.Widget", setPropagateTouchEvents)
UI_GET_BOOL(Widget, ui::Widget, "ccui.Widget", isPropagateTouchEvents)
UI_SET_BOOL(Widget, ui::Widget, "ccui.Widget", ignoreContentAdaptWithSize)
UI_GET_VEC2(Widget, ui::Widget, "ccui.Widget", getWorldPosition)
UI_GET_VEC2(Widget, ui::Widget, "ccui.Widget", getTouchBeganPosition)
UI_GET_VEC2(Widget, ui::Widget, "ccui.Widget", getTouchMovePosition)
UI_GET_VEC2(Widget, ui::Widget, "ccui.Widget", getTouchEndPosition)
UI_GET_OBJECT(Widget, ui::Widget, "ccui.Widget", clone, kWidget)
UI_GET_OBJECT(Widget, ui::Widget, "ccui.Widget", getLayoutParameter, kLayoutParameter)
UI_SET_OBJECT(Widget, ui::Widget, "ccui.Widget", setLayoutParameter, ui::LayoutParameter, kLayoutParameter)
UI_SET_BOOL(Widget, ui::Widget, "ccui.Widget", setFlippedX)
UI_SET_BOOL(Widget, ui::Widget, "ccui.Widget", setFlippedY)
UI_SET_STRING(Widget, ui::Widget, "ccui.Widget", setCallbackName)
UI_GET_STRING(Widget, ui::Widget, "ccui.Widget", getCallbackName)

// A widget's visibility and scale, which scripts set on every kind of widget.
UI_SET_BOOL(Widget, ui::Widget, "ccui.Widget", setVisible)
UI_GET_BOOL(Widget, ui::Widget, "ccui.Widget", isVisible)

int Widget_hitTest(lua_State* L) {
    UI_SELF(Widget, ui::Widget, kWidget, hitTest);
    UI_COUNT("ccui.Widget", hitTest, 1);
    Vec2 point;
    // The point must convert through luaToVec2; otherwise invalidArguments returns before the
    // test.
    if (!luaToVec2(L, 2, &point)) return bindings::invalidArguments(L, UI_FN(Widget, hitTest));
    // Only the point is given: the engine call's two pointer parameters are null, and just the
    // boolean answer is pushed.
    lua_pushboolean(L, self->hitTest(point, nullptr, nullptr));
    return 1;
}

// A class-level query: there is no UI_SELF receiver check, only the zero-argument count, and the
// focused widget comes from the engine's static getter.
int Widget_getCurrentFocusedWidget(lua_State* L) {
    bindings::expectArgumentCount(L, "ccui.Widget:getCurrentFocusedWidget", 0);
    // The result is pushed as ccui.Widget whatever the focused object's native type.
    objectToLua(L, kWidget, ui::Widget::getCurrentFocusedWidget());
    return 1;
}

// ---- ccui.Layout ----

int Layout_create(lua_State* L) {
    // Plain creation, pushed as ccui.Layout.
    return bindings::createObject<ui::Layout>(L, kLayout, "ccui.Layout:create");
}

// setLayoutType and setBackGroundColorType take the enum's integer through a cast, and
// getLayoutType returns it the same way; doLayout, forceDoLayout and requestDoLayout take no
// arguments.
UI_SET_ENUM(Layout, ui::Layout, "ccui.Layout", setLayoutType, ui::Layout::Type)
UI_GET_ENUM(Layout, ui::Layout, "ccui.Layout", getLayoutType)
UI_SET_BOOL(Layout, ui::Layout, "ccui.Layout", setClippingEnabled)
UI_GET_BOOL(Layout, ui::Layout, "ccui.Layout", isClippingEnabled)
UI_SET_ENUM(Layout, ui::Layout, "ccui.Layout", setBackGroundColorType, ui::Layout::BackGroundColorType)
UI_ACTION(Layout, ui::Layout, "ccui.Layout", doLayout)
UI_ACTION(Layout, ui::Layout, "ccui.Layout", forceDoLayout)
UI_ACTION(Layout, ui::Layout, "ccui.Layout", requestDoLayout)

int Layout_setBackGroundColorOpacity(lua_State* L) {
    UI_SELF(Layout, ui::Layout, kLayout, setBackGroundColorOpacity);
    UI_COUNT("ccui.Layout", setBackGroundColorOpacity, 1);
    // checkOpacity does the number conversion; the count check above ensures index 2 holds the
    // only argument.
    self->setBackGroundColorOpacity(bindings::checkOpacity(L, 2, UI_FN(Layout, setBackGroundColorOpacity)));
    return 0;
}

int Layout_setBackGroundColor(lua_State* L) {
    UI_SELF(Layout, ui::Layout, kLayout, setBackGroundColor);
    UI_COUNT("ccui.Layout", setBackGroundColor, 1);
    // The layout's background colour is a three-component colour, read by checkColor3B, unlike the
    // four-component text colours below.
    self->setBackGroundColor(bindings::checkColor3B(L, 2, UI_FN(Layout, setBackGroundColor)));
    return 0;
}

int Layout_setBackGroundImage(lua_State* L) {
    const char* fn = UI_FN(Layout, setBackGroundImage);
    UI_SELF(Layout, ui::Layout, kLayout, setBackGroundImage);
    // One or two arguments: the image name is required and the resource type optional; a bad count
    // is reported against an expectation of 1.
    const int n = argumentCount(L);
    if (n != 1 && n != 2) return wrongArgumentCount(L, "ccui.Layout:setBackGroundImage", n, 1);
    // With one argument, optionalResType sees a top of 2 and passes LOCAL;
    // layout:setBackGroundImage("bg.png", 1) casts 1 to TextureResType.
    self->setBackGroundImage(bindings::checkString(L, 2, fn), optionalResType(L, 3, fn));
    return 0;
}

// ---- ccui.Button ----

int Button_create(lua_State* L) {
    const char* fn = UI_FN(Button, create);
    // Button takes zero to four arguments; only counts above four are refused here, reported
    // against 1.
    const int n = argumentCount(L);
    if (n > 4) return wrongArgumentCount(L, "ccui.Button:create", n, 1);
    // Zero arguments call the parameterless create; otherwise missing textures become empty
    // strings and a missing type becomes LOCAL. Button:create("n.png") becomes create("n.png", "",
    // "", LOCAL), while Button:create("n.png", "s.png", "d.png", 1) fills all four.
    ui::Button* button = n == 0 ? ui::Button::create()
                                : ui::Button::create(optionalString(L, 2, fn), optionalString(L, 3, fn),
                                                     optionalString(L, 4, fn), optionalResType(L, 5, fn));
    objectToLua(L, kButton, button);
    return 1;
}

int Button_loadTextures(lua_State* L) {
    const char* fn = UI_FN(Button, loadTextures);
    UI_SELF(Button, ui::Button, kButton, loadTextures);
    const int n = argumentCount(L);
    // Three texture names are required; the fourth argument, the resource type at index 5, is
    // optional.
    if (n < 3 || n > 4) return wrongArgumentCount(L, "ccui.Button:loadTextures", n, 3);
    self->loadTextures(bindings::checkString(L, 2, fn), bindings::checkString(L, 3, fn),
                       bindings::checkString(L, 4, fn), optionalResType(L, 5, fn));
    return 0;
}

int Button_setTitleColor(lua_State* L) {
    UI_SELF(Button, ui::Button, kButton, setTitleColor);
    UI_COUNT("ccui.Button", setTitleColor, 1);
    // The title colour is read as a three-component colour.
    self->setTitleColor(bindings::checkColor3B(L, 2, UI_FN(Button, setTitleColor)));
    return 0;
}

// Title text and font name are std::string setters, font size and zoom scale are converted to
// float, and getTitleFontSize returns a Lua number.
UI_SET_STRING(Button, ui::Button, "ccui.Button", setTitleText)
UI_GET_STRING(Button, ui::Button, "ccui.Button", getTitleText)
UI_SET_NUMBER(Button, ui::Button, "ccui.Button", setTitleFontSize, float)
UI_GET_NUMBER(Button, ui::Button, "ccui.Button", getTitleFontSize)
UI_SET_STRING(Button, ui::Button, "ccui.Button", setTitleFontName)
UI_SET_BOOL(Button, ui::Button, "ccui.Button", setPressedActionEnabled)
UI_SET_NUMBER(Button, ui::Button, "ccui.Button", setZoomScale, float)
UI_SET_BOOL(Button, ui::Button, "ccui.Button", setScale9Enabled)

// ---- ccui.CheckBox and ccui.RadioButton ----

template <class T>
int createCheckButton(lua_State* L, const char* luaName, const char* createName) {
    // Shared by CheckBox and RadioButton, whose create overloads are called the same way. luaName
    // decides the class of the pushed object, and createName serves both as the check name and as
    // the name passed to wrongArgumentCount.
    const char* fn = createName;
    const int n = argumentCount(L);
    // Counts 0, 2, 3, 5 and 6 pick an overload; 1 and 4 are refused and reported against 2.
    if (n != 0 && n != 2 && n != 3 && n != 5 && n != 6) return wrongArgumentCount(L, createName, n, 2);
    T* button = nullptr;
    // n of 0 calls create(). n of 2 or 3 reads two textures at indexes 2 and 3 and the optional
    // type at 4. n of 5 or 6 reads five textures at indexes 2 to 6 and the optional type at 7, so
    // CheckBox:create(a, b, c, d, e) passes LOCAL.
    if (n == 0)
        button = T::create();
    else if (n <= 3)
        button = T::create(bindings::checkString(L, 2, fn), bindings::checkString(L, 3, fn),
                           optionalResType(L, 4, fn));
    else
        button = T::create(bindings::checkString(L, 2, fn), bindings::checkString(L, 3, fn),
                           bindings::checkString(L, 4, fn), bindings::checkString(L, 5, fn),
                           bindings::checkString(L, 6, fn), optionalResType(L, 7, fn));
    objectToLua(L, luaName, button);
    return 1;
}

int CheckBox_create(lua_State* L) {
    // The template instantiated for CheckBox, with its own Lua name and message name.
    return createCheckButton<ui::CheckBox>(L, kCheckBox, "ccui.CheckBox:create");
}

int RadioButton_create(lua_State* L) {
    // The same template for RadioButton, called with the same argument lists.
    return createCheckButton<ui::RadioButton>(L, kRadioButton, "ccui.RadioButton:create");
}

// CheckBox and RadioButton each get their own setSelected and isSelected functions with their own
// receiver class; getGroup pushes its result as ccui.RadioButtonGroup.
UI_SET_BOOL(CheckBox, ui::CheckBox, "ccui.CheckBox", setSelected)
UI_GET_BOOL(CheckBox, ui::CheckBox, "ccui.CheckBox", isSelected)
UI_SET_BOOL(RadioButton, ui::RadioButton, "ccui.RadioButton", setSelected)
UI_GET_BOOL(RadioButton, ui::RadioButton, "ccui.RadioButton", isSelected)
UI_GET_OBJECT(RadioButton, ui::RadioButton, "ccui.RadioButton", getGroup, kRadioButtonGroup)

// ---- ccui.RadioButtonGroup ----

int RadioButtonGroup_create(lua_State* L) {
    // Plain creation, pushed as ccui.RadioButtonGroup.
    return bindings::createObject<ui::RadioButtonGroup>(L, kRadioButtonGroup, "ccui.RadioButtonGroup:create");
}

// Adding and removing take a non-null ccui.RadioButton; the index and count getters return Lua
// numbers, and the no-selection flag returns a boolean.
UI_SET_OBJECT(RadioButtonGroup, ui::RadioButtonGroup, "ccui.RadioButtonGroup", addRadioButton,
              ui::RadioButton, kRadioButton)
UI_SET_OBJECT(RadioButtonGroup, ui::RadioButtonGroup, "ccui.RadioButtonGroup", removeRadioButton,
              ui::RadioButton, kRadioButton)
UI_ACTION(RadioButtonGroup, ui::RadioButtonGroup, "ccui.RadioButtonGroup", removeAllRadioButtons)
UI_GET_NUMBER(RadioButtonGroup, ui::RadioButtonGroup, "ccui.RadioButtonGroup", getSelectedButtonIndex)
UI_GET_NUMBER(RadioButtonGroup, ui::RadioButtonGroup, "ccui.RadioButtonGroup", getNumberOfRadioButtons)
UI_SET_BOOL(RadioButtonGroup, ui::RadioButtonGroup, "ccui.RadioButtonGroup", setAllowedNoSelection)
UI_GET_BOOL(RadioButtonGroup, ui::RadioButtonGroup, "ccui.RadioButtonGroup", isAllowedNoSelection)

// An index (from 0) or one of the group's buttons.
int RadioButtonGroup_setSelectedButton(lua_State* L) {
    const char* fn = UI_FN(RadioButtonGroup, setSelectedButton);
    UI_SELF(RadioButtonGroup, ui::RadioButtonGroup, kRadioButtonGroup, setSelectedButton);
    UI_COUNT("ccui.RadioButtonGroup", setSelectedButton, 1);
    // Chosen by Lua type, not by conversion: a numeric string such as "1" is LUA_TSTRING, so it
    // takes the object path below rather than the index path.
    if (lua_type(L, 2) == LUA_TNUMBER) {
        // group:setSelectedButton(0) passes index 0 to the engine's integer overload.
        self->setSelectedButton(bindings::checkInt(L, 2, fn));
        return 0;
    }
    auto* button = bindings::checkObject<ui::RadioButton>(L, 2, kRadioButton, fn);
    // Any other value must convert to a non-null ccui.RadioButton; otherwise invalidArguments is
    // returned and the engine call is skipped.
    if (!button) return bindings::invalidArguments(L, fn);
    self->setSelectedButton(button);
    return 0;
}

int RadioButtonGroup_getRadioButtonByIndex(lua_State* L) {
    const char* fn = UI_FN(RadioButtonGroup, getRadioButtonByIndex);
    UI_SELF(RadioButtonGroup, ui::RadioButtonGroup, kRadioButtonGroup, getRadioButtonByIndex);
    UI_COUNT("ccui.RadioButtonGroup", getRadioButtonByIndex, 1);
    // The button at the integer index is pushed as ccui.RadioButton; one result is returned.
    objectToLua(L, kRadioButton, self->getRadioButtonByIndex(bindings::checkInt(L, 2, fn)));
    return 1;
}

// ---- ccui.Slider ----

int Slider_create(lua_State* L) {
    const char* fn = UI_FN(Slider, create);
    const int n = argumentCount(L);
    // Counts 0, 2 and 3 are accepted; a bad count is reported against 0.
    if (n != 0 && n != 2 && n != 3) return wrongArgumentCount(L, "ccui.Slider:create", n, 0);
    // Zero calls create(); otherwise two texture names at indexes 2 and 3 and the optional type at
    // 4, LOCAL when absent.
    ui::Slider* slider = n == 0
                             ? ui::Slider::create()
                             : ui::Slider::create(bindings::checkString(L, 2, fn),
                                                  bindings::checkString(L, 3, fn), optionalResType(L, 4, fn));
    objectToLua(L, kSlider, slider);
    return 1;
}

// setPercent and setMaxPercent take integers through checkInt; the three texture loaders take one
// file name each and no resource type.
UI_SET_INT(Slider, ui::Slider, "ccui.Slider", setPercent)
UI_GET_NUMBER(Slider, ui::Slider, "ccui.Slider", getPercent)
UI_SET_INT(Slider, ui::Slider, "ccui.Slider", setMaxPercent)
UI_GET_NUMBER(Slider, ui::Slider, "ccui.Slider", getMaxPercent)
UI_SET_STRING(Slider, ui::Slider, "ccui.Slider", loadBarTexture)
UI_SET_STRING(Slider, ui::Slider, "ccui.Slider", loadProgressBarTexture)
UI_SET_STRING(Slider, ui::Slider, "ccui.Slider", loadSlidBallTextureNormal)

// ---- ccui.Text ----

int Text_create(lua_State* L) {
    const char* fn = UI_FN(Text, create);
    const int n = argumentCount(L);
    // Exactly zero or three arguments; other counts are reported against 3.
    if (n != 0 && n != 3) return wrongArgumentCount(L, "ccui.Text:create", n, 3);
    // Three arguments become two strings and a float: Text:create("Hi", "Arial", 24) passes "Hi",
    // "Arial" and 24.0f.
    ui::Text* text = n == 0
                         ? ui::Text::create()
                         : ui::Text::create(bindings::checkString(L, 2, fn), bindings::checkString(L, 3, fn),
                                            bindings::checkFloat(L, 4, fn));
    objectToLua(L, kText, text);
    return 1;
}

// Getters return strings with their length and numbers as lua_Number. The text area size needs a
// convertible Size, and the two alignments cast an integer to TextHAlignment and TextVAlignment.
UI_SET_STRING(Text, ui::Text, "ccui.Text", setString)
UI_GET_STRING(Text, ui::Text, "ccui.Text", getString)
UI_GET_NUMBER(Text, ui::Text, "ccui.Text", getStringLength)
UI_SET_NUMBER(Text, ui::Text, "ccui.Text", setFontSize, float)
UI_GET_NUMBER(Text, ui::Text, "ccui.Text", getFontSize)
UI_SET_STRING(Text, ui::Text, "ccui.Text", setFontName)
UI_GET_STRING(Text, ui::Text, "ccui.Text", getFontName)
UI_SET_SIZE(Text, ui::Text, "ccui.Text", setTextAreaSize)
UI_SET_ENUM(Text, ui::Text, "ccui.Text", setTextHorizontalAlignment, TextHAlignment)
UI_SET_ENUM(Text, ui::Text, "ccui.Text", setTextVerticalAlignment, TextVAlignment)

int Text_setTextColor(lua_State* L) {
    UI_SELF(Text, ui::Text, kText, setTextColor);
    UI_COUNT("ccui.Text", setTextColor, 1);
    // Text colour is four-component, read by checkColor4B.
    self->setTextColor(bindings::checkColor4B(L, 2, UI_FN(Text, setTextColor)));
    return 0;
}

// ---- ccui.TextField ----

int TextField_create(lua_State* L) {
    const char* fn = UI_FN(TextField, create);
    const int n = argumentCount(L);
    // Exactly zero or three arguments, reported against 3 otherwise.
    if (n != 0 && n != 3) return wrongArgumentCount(L, "ccui.TextField:create", n, 3);
    // The third argument is converted with checkInt, not checkFloat as in Text_create, so
    // TextField:create("Name", "Arial", 20) passes the int 20.
    ui::TextField* field =
        n == 0 ? ui::TextField::create()
               : ui::TextField::create(bindings::checkString(L, 2, fn), bindings::checkString(L, 3, fn),
                                       bindings::checkInt(L, 4, fn));
    objectToLua(L, kTextField, field);
    return 1;
}

// Strings, booleans and integers map to the one-shape macros. setPasswordStyleText passes a C
// string from a temporary std::string that lives until the call ends, setTouchSize needs a
// convertible Size, and font size and max length are integers here.
UI_SET_STRING(TextField, ui::TextField, "ccui.TextField", setString)
UI_GET_STRING(TextField, ui::TextField, "ccui.TextField", getString)
UI_GET_NUMBER(TextField, ui::TextField, "ccui.TextField", getStringLength)
UI_SET_STRING(TextField, ui::TextField, "ccui.TextField", setPlaceHolder)
UI_GET_STRING(TextField, ui::TextField, "ccui.TextField", getPlaceHolder)
UI_SET_BOOL(TextField, ui::TextField, "ccui.TextField", setPasswordEnabled)
UI_GET_BOOL(TextField, ui::TextField, "ccui.TextField", isPasswordEnabled)
UI_SET_CSTRING(TextField, ui::TextField, "ccui.TextField", setPasswordStyleText)
UI_SET_BOOL(TextField, ui::TextField, "ccui.TextField", setMaxLengthEnabled)
UI_GET_BOOL(TextField, ui::TextField, "ccui.TextField", isMaxLengthEnabled)
UI_SET_INT(TextField, ui::TextField, "ccui.TextField", setMaxLength)
UI_GET_NUMBER(TextField, ui::TextField, "ccui.TextField", getMaxLength)
UI_SET_INT(TextField, ui::TextField, "ccui.TextField", setFontSize)
UI_GET_NUMBER(TextField, ui::TextField, "ccui.TextField", getFontSize)
UI_SET_STRING(TextField, ui::TextField, "ccui.TextField", setFontName)
UI_SET_BOOL(TextField, ui::TextField, "ccui.TextField", setCursorEnabled)
UI_SET_SIZE(TextField, ui::TextField, "ccui.TextField", setTouchSize)
UI_SET_BOOL(TextField, ui::TextField, "ccui.TextField", setTouchAreaEnabled)
UI_ACTION(TextField, ui::TextField, "ccui.TextField", attachWithIME)
UI_ACTION(TextField, ui::TextField, "ccui.TextField", detachWithIME)
UI_GET_BOOL(TextField, ui::TextField, "ccui.TextField", isAttachedWithIME)
UI_SET_ENUM(TextField, ui::TextField, "ccui.TextField", setTextHorizontalAlignment, TextHAlignment)
UI_SET_ENUM(TextField, ui::TextField, "ccui.TextField", setTextVerticalAlignment, TextVAlignment)

// The engine's name for giving up the typing focus.
int TextField_didNotSelectSelf(lua_State* L) {
    UI_SELF(TextField, ui::TextField, kTextField, didNotSelectSelf);
    UI_COUNT("ccui.TextField", didNotSelectSelf, 0);
    // Calls detachWithIME directly, so it acts like the detachWithIME binding under a second Lua
    // name.
    self->detachWithIME();
    return 0;
}

int TextField_setTextColor(lua_State* L) {
    UI_SELF(TextField, ui::TextField, kTextField, setTextColor);
    UI_COUNT("ccui.TextField", setTextColor, 1);
    // Four-component colour, like Text_setTextColor.
    self->setTextColor(bindings::checkColor4B(L, 2, UI_FN(TextField, setTextColor)));
    return 0;
}

// ---- ccui.EditBox ----

// (size, image file [, resource type]) or (size, normal stretchable image [, pressed [, disabled]]).
int EditBox_create(lua_State* L) {
    const char* fn = UI_FN(EditBox, create);
    const int n = argumentCount(L);
    // Two to four arguments, always with the size first; a bad count is reported against 2.
    if (n < 2 || n > 4) return wrongArgumentCount(L, "ccui.EditBox:create", n, 2);
    Size size;
    // The size is converted before either creation path, so a bad size ends the call with
    // invalidArguments and nothing is created.
    if (!luaToSize(L, 2, &size)) return bindings::invalidArguments(L, fn);
    ui::EditBox* box = nullptr;
    // The type at index 3 picks the path: a string is a file name, with the optional resource type
    // at 4; any other value is taken as the normal stretchable image.
    if (lua_type(L, 3) == LUA_TSTRING) {
        box = ui::EditBox::create(size, bindings::checkString(L, 3, fn), optionalResType(L, 4, fn));
    } else {
        auto* normal = bindings::checkObject<ui::Scale9Sprite>(L, 3, kScale9Sprite, fn);
        // pressed and disabled come from indexes 4 and 5 only when the count reaches them: with n
        // of 2 both are null, with n of 3 only pressed is read, and with n of 4 both are read.
        auto* pressed = n >= 3 ? bindings::checkObject<ui::Scale9Sprite>(L, 4, kScale9Sprite, fn) : nullptr;
        auto* disabled = n >= 4 ? bindings::checkObject<ui::Scale9Sprite>(L, 5, kScale9Sprite, fn) : nullptr;
        box = ui::EditBox::create(size, normal, pressed, disabled);
    }
    // Pushed as ccui.EditBox whichever create overload made it.
    objectToLua(L, kEditBox, box);
    return 1;
}

// setText, setPlaceHolder and setFontName pass c_str of a temporary std::string, valid until the
// call returns. Font size and max length are integers, and the three enum setters cast the
// script's integer to InputMode, InputFlag and KeyboardReturnType.
UI_SET_CSTRING(EditBox, ui::EditBox, "ccui.EditBox", setText)
UI_GET_STRING(EditBox, ui::EditBox, "ccui.EditBox", getText)
UI_SET_CSTRING(EditBox, ui::EditBox, "ccui.EditBox", setPlaceHolder)
UI_GET_STRING(EditBox, ui::EditBox, "ccui.EditBox", getPlaceHolder)
UI_SET_CSTRING(EditBox, ui::EditBox, "ccui.EditBox", setFontName)
UI_SET_INT(EditBox, ui::EditBox, "ccui.EditBox", setFontSize)
UI_SET_INT(EditBox, ui::EditBox, "ccui.EditBox", setMaxLength)
UI_GET_NUMBER(EditBox, ui::EditBox, "ccui.EditBox", getMaxLength)
UI_SET_ENUM(EditBox, ui::EditBox, "ccui.EditBox", setInputMode, ui::EditBox::InputMode)
UI_SET_ENUM(EditBox, ui::EditBox, "ccui.EditBox", setInputFlag, ui::EditBox::InputFlag)
UI_SET_ENUM(EditBox, ui::EditBox, "ccui.EditBox", setReturnType, ui::EditBox::KeyboardReturnType)
UI_ACTION(EditBox, ui::EditBox, "ccui.EditBox", openKeyboard)

int EditBox_setFontColor(lua_State* L) {
    UI_SELF(EditBox, ui::EditBox, kEditBox, setFontColor);
    UI_COUNT("ccui.EditBox", setFontColor, 1);
    // The font colour is read as four-component.
    self->setFontColor(bindings::checkColor4B(L, 2, UI_FN(EditBox, setFontColor)));
    return 0;
}

// ---- ccui.Scale9Sprite ----

int Scale9Sprite_create(lua_State* L) {
    const char* fn = UI_FN(Scale9Sprite, create);
    const int n = argumentCount(L);
    // At most one argument: none calls create(), and one is a file name at index 2; more are
    // reported against 1.
    if (n > 1) return wrongArgumentCount(L, "ccui.Scale9Sprite:create", n, 1);
    objectToLua(
        L, kScale9Sprite,
        n == 0 ? ui::Scale9Sprite::create() : ui::Scale9Sprite::create(bindings::checkString(L, 2, fn)));
    return 1;
}

// The preferred size goes in and out as a Size through luaToSize and sizeToLua.
UI_SET_SIZE(Scale9Sprite, ui::Scale9Sprite, "ccui.Scale9Sprite", setPreferredSize)
UI_GET_SIZE(Scale9Sprite, ui::Scale9Sprite, "ccui.Scale9Sprite", getPreferredSize)

int Scale9Sprite_setCapInsets(lua_State* L) {
    UI_SELF(Scale9Sprite, ui::Scale9Sprite, kScale9Sprite, setCapInsets);
    UI_COUNT("ccui.Scale9Sprite", setCapInsets, 1);
    Rect insets;
    // The insets must convert through luaToRect; otherwise invalidArguments is returned and the
    // sprite is not touched.
    if (!luaToRect(L, 2, &insets)) return bindings::invalidArguments(L, UI_FN(Scale9Sprite, setCapInsets));
    self->setCapInsets(insets);
    return 0;
}

// ---- ccui.LayoutParameter ----

int LayoutParameter_create(lua_State* L) {
    // Plain creation, pushed as ccui.LayoutParameter.
    return bindings::createObject<ui::LayoutParameter>(L, kLayoutParameter, "ccui.LayoutParameter:create");
}

// getLayoutType returns the enum as an integer; clone pushes its copy as ccui.LayoutParameter.
UI_GET_ENUM(LayoutParameter, ui::LayoutParameter, "ccui.LayoutParameter", getLayoutType)
UI_GET_OBJECT(LayoutParameter, ui::LayoutParameter, "ccui.LayoutParameter", clone, kLayoutParameter)

// ---- ccui.Helper ----

int Helper_seekWidgetByName(lua_State* L) {
    // A class function with no receiver check and two arguments: the root widget at index 2 and
    // the name at index 3. The found widget is pushed as ccui.Widget.
    const char* fn = UI_FN(Helper, seekWidgetByName);
    bindings::expectArgumentCount(L, "ccui.Helper:seekWidgetByName", 2);
    auto* root = bindings::checkObject<ui::Widget>(L, 2, kWidget, fn);
    const std::string name = bindings::checkString(L, 3, fn);
    objectToLua(L, kWidget, ui::Helper::seekWidgetByName(root, name));
    return 1;
}

// Same shape as seekWidgetByName, with an integer tag at index 3 in place of the name.
int Helper_seekWidgetByTag(lua_State* L) {
    const char* fn = UI_FN(Helper, seekWidgetByTag);
    bindings::expectArgumentCount(L, "ccui.Helper:seekWidgetByTag", 2);
    auto* root = bindings::checkObject<ui::Widget>(L, 2, kWidget, fn);
    const int tag = bindings::checkInt(L, 3, fn);
    objectToLua(L, kWidget, ui::Helper::seekWidgetByTag(root, tag));
    return 1;
}

// Takes one argument, checked as cc.Node rather than ccui.Widget, and pushes nothing.
int Helper_doLayout(lua_State* L) {
    const char* fn = UI_FN(Helper, doLayout);
    bindings::expectArgumentCount(L, "ccui.Helper:doLayout", 1);
    ui::Helper::doLayout(bindings::checkObject<Node>(L, 2, "cc.Node", fn));
    return 0;
}

}  // namespace

namespace bindings {

// Method names of the ccui.Widget row, closed by the {nullptr, nullptr} sentinel;
// getCurrentFocusedWidget sits among the instance methods, though it checks no receiver.
const luaL_Reg kUiWidgetMethods[] = {
    {"create", Widget_create},
    {"setTouchEnabled", Widget_setTouchEnabled},
    {"isTouchEnabled", Widget_isTouchEnabled},
    {"setEnabled", Widget_setEnabled},
    {"isEnabled", Widget_isEnabled},
    {"setBright", Widget_setBright},
    {"isBright", Widget_isBright},
    {"setHighlighted", Widget_setHighlighted},
    {"isHighlighted", Widget_isHighlighted},
    {"setFocused", Widget_setFocused},
    {"isFocused", Widget_isFocused},
    {"setFocusEnabled", Widget_setFocusEnabled},
    {"isFocusEnabled", Widget_isFocusEnabled},
    {"requestFocus", Widget_requestFocus},
    {"getCurrentFocusedWidget", Widget_getCurrentFocusedWidget},
    {"setSwallowTouches", Widget_setSwallowTouches},
    {"isSwallowTouches", Widget_isSwallowTouches},
    {"setPropagateTouchEvents", Widget_setPropagateTouchEvents},
    {"isPropagateTouchEvents", Widget_isPropagateTouchEvents},
    {"ignoreContentAdaptWithSize", Widget_ignoreContentAdaptWithSize},
    {"hitTest", Widget_hitTest},
    {"getWorldPosition", Widget_getWorldPosition},
    {"getTouchBeganPosition", Widget_getTouchBeganPosition},
    {"getTouchMovePosition", Widget_getTouchMovePosition},
    {"getTouchEndPosition", Widget_getTouchEndPosition},
    {"clone", Widget_clone},
    {"getLayoutParameter", Widget_getLayoutParameter},
    {"setLayoutParameter", Widget_setLayoutParameter},
    {"setFlippedX", Widget_setFlippedX},
    {"setFlippedY", Widget_setFlippedY},
    {"setCallbackName", Widget_setCallbackName},
    {"getCallbackName", Widget_getCallbackName},
    {"setVisible", Widget_setVisible},
    {"isVisible", Widget_isVisible},
    {nullptr, nullptr},
};

// Method table of the ccui.Layout row; its entries name the functions above.
const luaL_Reg kUiLayoutMethods[] = {
    {"create", Layout_create},
    {"setLayoutType", Layout_setLayoutType},
    {"getLayoutType", Layout_getLayoutType},
    {"setClippingEnabled", Layout_setClippingEnabled},
    {"isClippingEnabled", Layout_isClippingEnabled},
    {"setBackGroundColorType", Layout_setBackGroundColorType},
    {"setBackGroundColor", Layout_setBackGroundColor},
    {"setBackGroundColorOpacity", Layout_setBackGroundColorOpacity},
    {"setBackGroundImage", Layout_setBackGroundImage},
    {"doLayout", Layout_doLayout},
    {"forceDoLayout", Layout_forceDoLayout},
    {"requestDoLayout", Layout_requestDoLayout},
    {nullptr, nullptr},
};

// Button's own entries; create takes the zero-to-four argument forms.
const luaL_Reg kUiButtonMethods[] = {
    {"create", Button_create},
    {"loadTextures", Button_loadTextures},
    {"setTitleText", Button_setTitleText},
    {"getTitleText", Button_getTitleText},
    {"setTitleFontSize", Button_setTitleFontSize},
    {"getTitleFontSize", Button_getTitleFontSize},
    {"setTitleFontName", Button_setTitleFontName},
    {"setTitleColor", Button_setTitleColor},
    {"setPressedActionEnabled", Button_setPressedActionEnabled},
    {"setZoomScale", Button_setZoomScale},
    {"setScale9Enabled", Button_setScale9Enabled},
    {nullptr, nullptr},
};

// CheckBox and RadioButton share their create logic but keep separate tables.
const luaL_Reg kUiCheckBoxMethods[] = {
    {"create", CheckBox_create},
    {"setSelected", CheckBox_setSelected},
    {"isSelected", CheckBox_isSelected},
    {nullptr, nullptr},
};

// Adds getGroup to the entries that CheckBox also has.
const luaL_Reg kUiRadioButtonMethods[] = {
    {"create", RadioButton_create},
    {"setSelected", RadioButton_setSelected},
    {"isSelected", RadioButton_isSelected},
    {"getGroup", RadioButton_getGroup},
    {nullptr, nullptr},
};

// setSelectedButton is one entry for both the index form and the button form.
const luaL_Reg kUiRadioButtonGroupMethods[] = {
    {"create", RadioButtonGroup_create},
    {"addRadioButton", RadioButtonGroup_addRadioButton},
    {"removeRadioButton", RadioButtonGroup_removeRadioButton},
    {"removeAllRadioButtons", RadioButtonGroup_removeAllRadioButtons},
    {"setSelectedButton", RadioButtonGroup_setSelectedButton},
    {"getSelectedButtonIndex", RadioButtonGroup_getSelectedButtonIndex},
    {"getNumberOfRadioButtons", RadioButtonGroup_getNumberOfRadioButtons},
    {"getRadioButtonByIndex", RadioButtonGroup_getRadioButtonByIndex},
    {"setAllowedNoSelection", RadioButtonGroup_setAllowedNoSelection},
    {"isAllowedNoSelection", RadioButtonGroup_isAllowedNoSelection},
    {nullptr, nullptr},
};

// Slider's entries; the percent setters take integers.
const luaL_Reg kUiSliderMethods[] = {
    {"create", Slider_create},
    {"setPercent", Slider_setPercent},
    {"getPercent", Slider_getPercent},
    {"setMaxPercent", Slider_setMaxPercent},
    {"getMaxPercent", Slider_getMaxPercent},
    {"loadBarTexture", Slider_loadBarTexture},
    {"loadProgressBarTexture", Slider_loadProgressBarTexture},
    {"loadSlidBallTextureNormal", Slider_loadSlidBallTextureNormal},
    {nullptr, nullptr},
};

// Text and TextField both expose setString, getString, font and alignment names, each bound to its
// own class's function.
const luaL_Reg kUiTextMethods[] = {
    {"create", Text_create},
    {"setString", Text_setString},
    {"getString", Text_getString},
    {"getStringLength", Text_getStringLength},
    {"setFontSize", Text_setFontSize},
    {"getFontSize", Text_getFontSize},
    {"setFontName", Text_setFontName},
    {"getFontName", Text_getFontName},
    {"setTextColor", Text_setTextColor},
    {"setTextAreaSize", Text_setTextAreaSize},
    {"setTextHorizontalAlignment", Text_setTextHorizontalAlignment},
    {"setTextVerticalAlignment", Text_setTextVerticalAlignment},
    {nullptr, nullptr},
};

const luaL_Reg kUiTextFieldMethods[] = {
    {"create", TextField_create},
    {"setString", TextField_setString},
    {"getString", TextField_getString},
    {"getStringLength", TextField_getStringLength},
    {"setPlaceHolder", TextField_setPlaceHolder},
    {"getPlaceHolder", TextField_getPlaceHolder},
    {"setPasswordEnabled", TextField_setPasswordEnabled},
    {"isPasswordEnabled", TextField_isPasswordEnabled},
    {"setPasswordStyleText", TextField_setPasswordStyleText},
    {"setMaxLengthEnabled", TextField_setMaxLengthEnabled},
    {"isMaxLengthEnabled", TextField_isMaxLengthEnabled},
    {"setMaxLength", TextField_setMaxLength},
    {"getMaxLength", TextField_getMaxLength},
    {"setFontSize", TextField_setFontSize},
    {"getFontSize", TextField_getFontSize},
    {"setFontName", TextField_setFontName},
    {"setTextColor", TextField_setTextColor},
    {"setCursorEnabled", TextField_setCursorEnabled},
    {"setTouchSize", TextField_setTouchSize},
    {"setTouchAreaEnabled", TextField_setTouchAreaEnabled},
    {"attachWithIME", TextField_attachWithIME},
    {"detachWithIME", TextField_detachWithIME},
    {"didNotSelectSelf", TextField_didNotSelectSelf},
    {"isAttachedWithIME", TextField_isAttachedWithIME},
    {"setTextHorizontalAlignment", TextField_setTextHorizontalAlignment},
    {"setTextVerticalAlignment", TextField_setTextVerticalAlignment},
    {nullptr, nullptr},
};

// EditBox entries; create takes both the file-name form and the stretchable-image form.
const luaL_Reg kUiEditBoxMethods[] = {
    {"create", EditBox_create},
    {"setText", EditBox_setText},
    {"getText", EditBox_getText},
    {"setPlaceHolder", EditBox_setPlaceHolder},
    {"getPlaceHolder", EditBox_getPlaceHolder},
    {"setFontName", EditBox_setFontName},
    {"setFontSize", EditBox_setFontSize},
    {"setFontColor", EditBox_setFontColor},
    {"setMaxLength", EditBox_setMaxLength},
    {"getMaxLength", EditBox_getMaxLength},
    {"setInputMode", EditBox_setInputMode},
    {"setInputFlag", EditBox_setInputFlag},
    {"setReturnType", EditBox_setReturnType},
    {"openKeyboard", EditBox_openKeyboard},
    {nullptr, nullptr},
};

const luaL_Reg kUiScale9SpriteMethods[] = {
    {"create", Scale9Sprite_create},
    {"setPreferredSize", Scale9Sprite_setPreferredSize},
    {"getPreferredSize", Scale9Sprite_getPreferredSize},
    {"setCapInsets", Scale9Sprite_setCapInsets},
    {nullptr, nullptr},
};

const luaL_Reg kUiLayoutParameterMethods[] = {
    {"create", LayoutParameter_create},
    {"getLayoutType", LayoutParameter_getLayoutType},
    {"clone", LayoutParameter_clone},
    {nullptr, nullptr},
};

// Entries of the Helper row, which names no native type; all three are class functions that take
// no receiver.
const luaL_Reg kUiHelperMethods[] = {
    {"seekWidgetByName", Helper_seekWidgetByName},
    {"seekWidgetByTag", Helper_seekWidgetByTag},
    {"doLayout", Helper_doLayout},
    {nullptr, nullptr},
};

}  // namespace bindings

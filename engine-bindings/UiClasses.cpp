// The ui module's class rows: every widget class a script creates or an event pushes, bases first.
#include "UiClasses.h"

#include "ClassRows.h"
#include "UiClassMethods.h"

#include "ui/CocosGUI.h"
#include "ui/UIWebView.h"

using namespace cocos2d;

namespace {

// Expands to a ClassRow brace initializer in field order: Lua name, short name, base Lua name, the
// address of T's typeid, a null fifth field and the method table; typeid(T) needs T as a complete
// type, which the engine ui headers above provide.
#define ROW(T, lua, shortName, base, methods) \
    { lua, shortName, base, &typeid(T), nullptr, methods }

// Each base is either a cc module name or a row placed above it: ccui.ListView names
// ccui.ScrollView, which names ccui.Layout, which names ccui.Widget, and each of these sits
// earlier in the array.
const bindings::ClassRow kUiRows[] = {
    ROW(ui::Widget, "ccui.Widget", "Widget", "cc.Node", bindings::kUiWidgetMethods),
    ROW(ui::Scale9Sprite, "ccui.Scale9Sprite", "Scale9Sprite", "cc.Node", bindings::kUiScale9SpriteMethods),
    ROW(ui::Layout, "ccui.Layout", "Layout", "ccui.Widget", bindings::kUiLayoutMethods),
    ROW(ui::Button, "ccui.Button", "Button", "ccui.Widget", bindings::kUiButtonMethods),
    ROW(ui::CheckBox, "ccui.CheckBox", "CheckBox", "ccui.Widget", bindings::kUiCheckBoxMethods),
    ROW(ui::RadioButton, "ccui.RadioButton", "RadioButton", "ccui.Widget", bindings::kUiRadioButtonMethods),
    ROW(ui::RadioButtonGroup, "ccui.RadioButtonGroup", "RadioButtonGroup", "ccui.Widget",
        bindings::kUiRadioButtonGroupMethods),
    ROW(ui::Slider, "ccui.Slider", "Slider", "ccui.Widget", bindings::kUiSliderMethods),
    ROW(ui::TextField, "ccui.TextField", "TextField", "ccui.Widget", bindings::kUiTextFieldMethods),
    ROW(ui::Text, "ccui.Text", "Text", "ccui.Widget", bindings::kUiTextMethods),
    ROW(ui::EditBox, "ccui.EditBox", "EditBox", "ccui.Widget", bindings::kUiEditBoxMethods),
    ROW(ui::ScrollView, "ccui.ScrollView", "ScrollView", "ccui.Layout", bindings::kUiScrollViewMethods),
    ROW(ui::PageView, "ccui.PageView", "PageView", "ccui.Layout", bindings::kUiPageViewMethods),
    ROW(ui::ListView, "ccui.ListView", "ListView", "ccui.ScrollView", bindings::kUiListViewMethods),
    ROW(ui::LayoutParameter, "ccui.LayoutParameter", "LayoutParameter", "cc.Ref",
        bindings::kUiLayoutParameterMethods),
    // A plain class: only its class functions.
    {"ccui.Helper", "Helper", "", nullptr, nullptr, bindings::kUiHelperMethods},
};

// This row is kept out of kUiRows so that its own function registers it; its base, ccui.Widget, is
// a row of kUiRows and not of this array.
const bindings::ClassRow kWebViewRows[] = {
    ROW(experimental::ui::WebView, "ccexp.WebView", "WebView", "ccui.Widget", bindings::kWebViewMethods),
};

// Leaves the stack as it found it: lua_getglobal pushes the value of _G, and lua_pop removes it
// whether or not it was a table.
bool globalsAreTable(lua_State* L) {
    lua_getglobal(L, "_G");
    const bool table = lua_istable(L, -1);
    lua_pop(L, 1);
    return table;
}

}  // namespace

// Returns 0 and registers nothing for a null state or a non-table _G; otherwise it passes on the
// result of registerClassRows.
int registerUiGeneratedClasses(lua_State* L) {
    if (!L || !globalsAreTable(L)) return 0;
    return bindings::registerClassRows(L, kUiRows);
}

// Checks only the state, not _G.
int registerWebViewGeneratedClass(lua_State* L) {
    if (!L) return 0;
    return bindings::registerClassRows(L, kWebViewRows);
}

// The ui module's class rows: every widget class a script creates or an event pushes, bases first.
#include "UiClasses.h"

#include "ClassRows.h"
#include "UiClassMethods.h"

#include "ui/CocosGUI.h"
#include "ui/UIWebView.h"

using namespace cocos2d;

namespace {

const bindings::ClassRow kUiRows[] = {
    bindings::classRow<ui::Widget>("ccui.Widget", "Widget", "cc.Node", bindings::kUiWidgetMethods),
    bindings::classRow<ui::Scale9Sprite>("ccui.Scale9Sprite", "Scale9Sprite", "cc.Node",
                                         bindings::kUiScale9SpriteMethods),
    bindings::classRow<ui::Layout>("ccui.Layout", "Layout", "ccui.Widget", bindings::kUiLayoutMethods),
    bindings::classRow<ui::Button>("ccui.Button", "Button", "ccui.Widget", bindings::kUiButtonMethods),
    bindings::classRow<ui::CheckBox>("ccui.CheckBox", "CheckBox", "ccui.Widget",
                                     bindings::kUiCheckBoxMethods),
    bindings::classRow<ui::RadioButton>("ccui.RadioButton", "RadioButton", "ccui.Widget",
                                        bindings::kUiRadioButtonMethods),
    bindings::classRow<ui::RadioButtonGroup>("ccui.RadioButtonGroup", "RadioButtonGroup", "ccui.Widget",
                                             bindings::kUiRadioButtonGroupMethods),
    bindings::classRow<ui::Slider>("ccui.Slider", "Slider", "ccui.Widget", bindings::kUiSliderMethods),
    bindings::classRow<ui::TextField>("ccui.TextField", "TextField", "ccui.Widget",
                                      bindings::kUiTextFieldMethods),
    bindings::classRow<ui::Text>("ccui.Text", "Text", "ccui.Widget", bindings::kUiTextMethods),
    bindings::classRow<ui::EditBox>("ccui.EditBox", "EditBox", "ccui.Widget", bindings::kUiEditBoxMethods),
    bindings::classRow<ui::ScrollView>("ccui.ScrollView", "ScrollView", "ccui.Layout",
                                       bindings::kUiScrollViewMethods),
    bindings::classRow<ui::PageView>("ccui.PageView", "PageView", "ccui.Layout",
                                     bindings::kUiPageViewMethods),
    bindings::classRow<ui::ListView>("ccui.ListView", "ListView", "ccui.ScrollView",
                                     bindings::kUiListViewMethods),
    bindings::classRow<ui::LayoutParameter>("ccui.LayoutParameter", "LayoutParameter", "cc.Ref",
                                            bindings::kUiLayoutParameterMethods),
    // A plain class: only its class functions.
    bindings::luaOnlyRow("ccui.Helper", "Helper", "", bindings::kUiHelperMethods),
};

const bindings::ClassRow kWebViewRows[] = {
    bindings::classRow<experimental::ui::WebView>("ccexp.WebView", "WebView", "ccui.Widget",
                                                  bindings::kWebViewMethods),
};

}  // namespace

int registerUiGeneratedClasses(lua_State* L) {
    return bindings::registerClassRowsInGlobals(L, kUiRows);
}

int registerWebViewGeneratedClass(lua_State* L) {
    if (!L) return 0;
    return bindings::registerClassRows(L, kWebViewRows);
}

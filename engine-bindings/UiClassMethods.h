// The plain method tables of the ui module's classes.
#pragma once

#include <lua.hpp>

namespace bindings {

// These tables are declared extern with no size. Code that includes this header must walk each one
// to its terminating entry and cannot count its elements.
extern const luaL_Reg kUiWidgetMethods[];
extern const luaL_Reg kUiLayoutMethods[];
extern const luaL_Reg kUiButtonMethods[];
extern const luaL_Reg kUiCheckBoxMethods[];
extern const luaL_Reg kUiRadioButtonMethods[];
extern const luaL_Reg kUiRadioButtonGroupMethods[];
extern const luaL_Reg kUiSliderMethods[];
extern const luaL_Reg kUiTextMethods[];
extern const luaL_Reg kUiTextFieldMethods[];
extern const luaL_Reg kUiEditBoxMethods[];
extern const luaL_Reg kUiScale9SpriteMethods[];
extern const luaL_Reg kUiLayoutParameterMethods[];
extern const luaL_Reg kUiHelperMethods[];
extern const luaL_Reg kUiScrollViewMethods[];
extern const luaL_Reg kUiListViewMethods[];
extern const luaL_Reg kUiPageViewMethods[];
// Declared alongside the ui tables under the same bindings namespace, though its name has no Ui
// prefix.
extern const luaL_Reg kWebViewMethods[];

}  // namespace bindings

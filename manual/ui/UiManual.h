// The hand-written half of the ui module: Lua handlers on widgets, edit boxes, focus listeners and web views,
// the layout parameters' margins, and the module entry that installs them.
#pragma once

#include <lua.hpp>

namespace manual {

// The module entry after the generated ccui classes: the widget methods, the ccexp.WebView class and its
// methods, then the focus listener's; only into a proper globals table. Returns 1.
int registerUiModule(lua_State* L);

// The installers it runs, in that order; each skips a class whose table is missing.
void installWidgetManualMethods(lua_State* L);
void installWebViewManualMethods(lua_State* L);
void installFocusListenerManualMethods(lua_State* L);

// Per class, for the widget installer.
extern const luaL_Reg kLayoutParameterManualMethods[];
extern const luaL_Reg kEditBoxManualMethods[];

}  // namespace manual

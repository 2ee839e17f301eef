// The ui module's class rows ("ccui") and the web view's ("ccexp.WebView").
#pragma once

#include <lua.hpp>

// The "ccui" classes with their plain methods; only into a proper globals table.
int registerUiGeneratedClasses(lua_State* L);
// ccexp.WebView with its plain methods; the ui module entry runs it after the widget installer.
int registerWebViewGeneratedClass(lua_State* L);

// The Lua class ccui.WinInput.
#include "WinInput.h"

#include "BindingSupport.h"
#include "LuaObjectConversions.h"
#include "LuaTypeNames.h"
#include "tolua_fix.h"

#include <lua.hpp>
#include <tolua++.h>

#include <typeinfo>

namespace {

const char* const kWinInputClass = "ccui.WinInput";
const char* const kTextFieldClass = "ccui.TextField";
// Two blanks before "has": scripts may match the text as it is.
const char* const kCountFormat =
    "%s function of WinInput  has wrong number of arguments: %d, was expecting %d\n";

int argumentCount(lua_State* L) {
    return lua_gettop(L) - 1;
}

WinInput* self(lua_State* L, const char* name) {
    return bindings::self<WinInput>(L, kWinInputClass, name);
}

// (text field): a control made from it, or no value for anything that is not a live text field.
int create(lua_State* L) {
    cocos2d::ui::TextField* field = nullptr;
    if (lua_gettop(L) < 2 || lua_isnil(L, 2) || !luaToObject(L, 2, kTextFieldClass, &field) || !field)
        return 0;
    WinInput* input = WinInput::create(field);
    if (!input) return 0;
    objectToLua(L, "cc.WinInput", input);
    return 1;
}

int ActiveCtrl(lua_State* L) {
    self(L, "ccui.WinInput:ActiveCtrl")->ActiveCtrl();
    return 0;
}

int registerScriptEditBoxHandler(lua_State* L) {
    if (!L) return 0;
    const char* name = "ccui.WinInput:registerScriptEditBoxHandler";
    WinInput* input = self(L, name);
    const int argc = argumentCount(L);
    if (argc != 1) return luaL_error(L, kCountFormat, name, argc, 1);
    input->registerScriptEditBoxHandler(toluafix_ref_function(L, 2, 0));
    return 0;
}

int unregisterScriptEditBoxHandler(lua_State* L) {
    const char* name = "ccui.WinInput:unregisterScriptEditBoxHandler";
    WinInput* input = self(L, name);
    const int argc = argumentCount(L);
    if (argc != 0) return luaL_error(L, kCountFormat, name, argc, 0);
    input->unregisterScriptEditBoxHandler();
    return 0;
}

const luaL_Reg kWinInputFunctions[] = {
    {"create", create},
    {"ActiveCtrl", ActiveCtrl},
    {"registerScriptEditBoxHandler", registerScriptEditBoxHandler},
    {"unregisterScriptEditBoxHandler", unregisterScriptEditBoxHandler},
    {nullptr, nullptr},
};

}  // namespace

int lua_register_ccui_WinInput(lua_State* L) {
    if (!L) return 0;
    // A base this state never declared would make tolua++ index a missing metatable; without the ui module
    // there is nothing a control could be made from either.
    if (!toluafix_isregistered(L, kTextFieldClass)) return 0;
    const int top = lua_gettop(L);
    tolua_open(L);
    tolua_usertype(L, kWinInputClass);
    tolua_module(L, nullptr, 0);
    tolua_beginmodule(L, nullptr);
    tolua_module(L, "ccui", 0);
    tolua_beginmodule(L, "ccui");
    tolua_cclass(L, "WinInput", kWinInputClass, kTextFieldClass, nullptr);
    tolua_beginmodule(L, "WinInput");
    for (const luaL_Reg* function = kWinInputFunctions; function->name; ++function)
        tolua_function(L, function->name, function->func);
    tolua_endmodule(L);
    tolua_endmodule(L);
    tolua_endmodule(L);
    luaTypeNames[typeid(WinInput).name()] = kWinInputClass;
    luaTypeCasts["WinInput"] = kWinInputClass;
    lua_settop(L, top);
    return 0;
}

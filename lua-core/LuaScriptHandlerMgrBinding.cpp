// The Lua class "ScriptHandlerMgr": scripts register, unregister and drop handlers of engine objects.
#include "LuaNumbers.h"
#include "LuaScriptHandlerMgr.h"
#include "tolua_fix.h"

#include <lua.hpp>

namespace cocos2d {

namespace {

// Argument 1 as the registry pointer, or null when it holds no usertype. Each method below checks
// for null and raises its own error.
ScriptHandlerMgr* selfOf(lua_State* L) {
    return static_cast<ScriptHandlerMgr*>(tolua_tousertype(L, 1, nullptr));
}

// The Lua number is truncated and saturated to an int, so 7.9 gives 7. A missing number gives 0,
// which is HANDLER_NODE.
int handlerTypeArg(lua_State* L, int index) {
    return luacore::saturatingTruncate<int>(tolua_tonumber(L, index, 0));
}

// Argument 1 must be the ScriptHandlerMgr class table, so the call reads as
// ScriptHandlerMgr:getInstance(). It pushes the singleton, which is created on the first call.
int tolua_Cocos2d_ScriptHandlerMgr_getInstance00(lua_State* L) {
    tolua_Error err;
    if (!tolua_isusertable(L, 1, "ScriptHandlerMgr", 0, &err) || !tolua_isnoobj(L, 2, &err)) {
        tolua_error(L, "#ferror in function 'getInstance'.", &err);
        return 0;
    }
    tolua_pushusertype(L, ScriptHandlerMgr::getInstance(), "ScriptHandlerMgr");
    return 1;
}

// Like the generated bindings these give back their last argument as their one result.
int tolua_Cocos2d_ScriptHandlerMgr_registerScriptHandler00(lua_State* L) {
    tolua_Error err;
    if (!tolua_isusertype(L, 1, "ScriptHandlerMgr", 0, &err) || !tolua_isusertype(L, 2, "cc.Ref", 0, &err) ||
        !toluafix_isfunction(L, 3, "LUA_FUNCTION", 0, &err) || !tolua_isnumber(L, 4, 0, &err) ||
        !tolua_isnoobj(L, 5, &err)) {
        tolua_error(L, "#ferror in function 'registerScriptHandler'.", &err);
        return 0;
    }
    ScriptHandlerMgr* self = selfOf(L);
    if (!self) {
        tolua_error(L,
                    "invalid 'scriptHanlderMgr' in function "
                    "'tolua_Cocos2d_ScriptHandlerMgr_registerScriptHandler00'\n",
                    nullptr);
        return 0;
    }
    // A cc.Ref that is nil gives a null object here. No function reference is then made, but the
    // call still returns its type argument.
    auto* object = static_cast<Ref*>(tolua_tousertype(L, 2, nullptr));
    int type = handlerTypeArg(L, 4);
    // Without an object nothing would ever release the reference: take none.
    if (object) {
        // The new reference id is owned by the registry from here on. It is released when the pair
        // is replaced or removed. addObjectHandler first releases any handler this object already
        // has for the same type.
        int handler = toluafix_ref_function(L, 3, 0);
        self->addObjectHandler(object, handler, type);
    }
    // Cutting the stack to four slots leaves the type number on top. For example,
    // registerScriptHandler(node, f, 2) returns 2.
    lua_settop(L, 4);
    return 1;
}

int tolua_Cocos2d_ScriptHandlerMgr_unregisterScriptHandler00(lua_State* L) {
    tolua_Error err;
    if (!tolua_isusertype(L, 1, "ScriptHandlerMgr", 0, &err) || !tolua_isusertype(L, 2, "cc.Ref", 0, &err) ||
        !tolua_isnumber(L, 3, 0, &err) || !tolua_isnoobj(L, 4, &err)) {
        tolua_error(L, "#ferror in function 'unregisterScriptHandler'.", &err);
        return 0;
    }
    ScriptHandlerMgr* self = selfOf(L);
    if (!self) {
        tolua_error(L,
                    "invalid 'scriptHanlderMgr' in function "
                    "'tolua_Cocos2d_ScriptHandlerMgr_unregisterScriptHandler00'\n",
                    nullptr);
        return 0;
    }
    auto* object = static_cast<Ref*>(tolua_tousertype(L, 2, nullptr));
    // A null object returns early. Otherwise only the first pair of that type is removed and its
    // function released.
    self->removeObjectHandler(object, handlerTypeArg(L, 3));
    // The type number is the one result.
    lua_settop(L, 3);
    return 1;
}

int tolua_Cocos2d_ScriptHandlerMgr_removeObjectAllHandlers00(lua_State* L) {
    tolua_Error err;
    if (!tolua_isusertype(L, 1, "ScriptHandlerMgr", 0, &err) || !tolua_isusertype(L, 2, "cc.Ref", 0, &err) ||
        !tolua_isnoobj(L, 3, &err)) {
        tolua_error(L, "#ferror in function 'removeObjectAllHandlers'.", &err);
        return 0;
    }
    ScriptHandlerMgr* self = selfOf(L);
    if (!self) {
        tolua_error(L,
                    "invalid 'scriptHanlderMgr' in function "
                    "'tolua_Cocos2d_ScriptHandlerMgr_removeObjectAllHandlers00'\n",
                    nullptr);
        return 0;
    }
    auto* object = static_cast<Ref*>(tolua_tousertype(L, 2, nullptr));
    self->removeObjectAllHandlers(object);
    // The object, argument 2, is the one result.
    lua_settop(L, 2);
    return 1;
}

}  // namespace

// Declares both type names to tolua, which must happen before any class uses them.
// registerScriptHandlerMgr calls this first.
void registerScriptHandlerMgrTypes(lua_State* L) {
    tolua_usertype(L, "ScheduleHandlerDelegate");
    tolua_usertype(L, "ScriptHandlerMgr");
}

// Builds the global class ScriptHandlerMgr with its four methods, then returns 1, as the header
// states.
int registerScriptHandlerMgr(lua_State* L) {
    tolua_open(L);
    registerScriptHandlerMgrTypes(L);
    tolua_module(L, nullptr, 0);
    tolua_beginmodule(L, nullptr);
    // The class has no base. A null collector means Lua never deletes the singleton it receives
    // from getInstance.
    tolua_cclass(L, "ScriptHandlerMgr", "ScriptHandlerMgr", "", nullptr);
    tolua_beginmodule(L, "ScriptHandlerMgr");
    tolua_function(L, "getInstance", tolua_Cocos2d_ScriptHandlerMgr_getInstance00);
    tolua_function(L, "registerScriptHandler", tolua_Cocos2d_ScriptHandlerMgr_registerScriptHandler00);
    tolua_function(L, "unregisterScriptHandler", tolua_Cocos2d_ScriptHandlerMgr_unregisterScriptHandler00);
    tolua_function(L, "removeObjectAllHandlers", tolua_Cocos2d_ScriptHandlerMgr_removeObjectAllHandlers00);
    tolua_endmodule(L);
    tolua_endmodule(L);
    return 1;
}

}  // namespace cocos2d

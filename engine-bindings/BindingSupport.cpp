// Argument checks of the plain methods.
#include "BindingSupport.h"

#include "LuaNumbers.h"

namespace bindings {

int wrongArgumentCount(lua_State* L, const char* name, int received, int expected) {
    return luaL_error(L, "%s has wrong number of arguments: %d, was expecting %d\n", name, received,
                      expected);
}

void* checkSelf(lua_State* L, const char* type, const char* functionName) {
    tolua_Error err;
    if (!luaIsLiveObject(L, 1, type, &err)) luaL_error(L, "invalid 'self' in function '%s'", functionName);
    return tolua_tousertype(L, 1, nullptr);
}

int invalidArguments(lua_State* L, const char* functionName) {
    return luaL_error(L, "invalid arguments in function '%s'", functionName);
}

int checkInt(lua_State* L, int lo, const char* functionName) {
    if (lua_type(L, lo) != LUA_TNUMBER) invalidArguments(L, functionName);
    return luacore::saturatingTruncate<int>(lua_tonumber(L, lo));
}

double checkNumber(lua_State* L, int lo, const char* functionName) {
    if (lua_type(L, lo) != LUA_TNUMBER) invalidArguments(L, functionName);
    return lua_tonumber(L, lo);
}

bool checkBoolean(lua_State* L, int lo, const char* functionName) {
    if (lua_type(L, lo) != LUA_TBOOLEAN) invalidArguments(L, functionName);
    return lua_toboolean(L, lo) != 0;
}

std::string checkString(lua_State* L, int lo, const char* functionName) {
    if (lua_type(L, lo) != LUA_TSTRING && lua_type(L, lo) != LUA_TNUMBER) invalidArguments(L, functionName);
    size_t len = 0;
    const char* s = lua_tolstring(L, lo, &len);
    return std::string(s, len);
}

}  // namespace bindings

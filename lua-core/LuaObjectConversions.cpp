// The user-type tests shared by the object readers and the argument checks of the bindings.
#include "LuaObjectConversions.h"

#include <cstdlib>

bool luaIsUsertype(lua_State* L, int lo, const char* type, int def) {
    if (!L || !type) return false;
    const int top = lua_gettop(L);
    // tolua++ pushes while it tests, which would move a relative index: resolve it first.
    if (lo < 0 && lo > LUA_REGISTRYINDEX) lo = top + lo + 1;
    if (lo <= 0 || top < lo) return def != 0 && lo > 0;
    if (lua_isnil(L, lo)) return true;
    tolua_Error err;
    return tolua_isusertype(L, lo, type, def, &err) != 0;
}

bool luaIsLiveObject(lua_State* L, int lo, const char* type, tolua_Error* err) {
    if (tolua_isusertype(L, lo, type, 0, err) && !lua_isnil(L, lo) && tolua_tousertype(L, lo, nullptr))
        return true;
    // tolua_isusertype passes nil without a word, and tolua_error would then read a record nobody wrote.
    err->index = lo;
    err->array = 0;
    err->type = type;
    return false;
}

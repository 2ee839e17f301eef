// The user-type test shared by the object readers.
#include "LuaObjectConversions.h"

#include <cstdlib>

bool luaIsUsertype(lua_State* L, int lo, const char* type, int def) {
    if (!L || !type) return false;
    int abs = lo < 0 ? -lo : lo;
    if (def && lua_gettop(L) < abs) return true;
    if (lua_gettop(L) < abs) return false;
    if (lua_isnil(L, lo)) return true;
    tolua_Error err;
    return tolua_isusertype(L, lo, type, def, &err) != 0;
}

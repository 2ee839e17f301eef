// Field-name tables of parsed depict texts, kept per Lua state in its registry.
#include "CppLua/DepictKeys.h"

#include "ClassesLimits.h"
#include "CppLua/DepictCache.h"

#include <lua.hpp>

namespace {

// Registry key of the table serial -> field-name table; its entry [0] counts the field-name tables in it.
char kFieldKeysKey;

void pushNames(lua_State* L, const ParsedDepict& depict) {
    lua_createtable(L, static_cast<int>(depict.fields.size()), 0);
    int i = 0;
    for (const DepictField& field : depict.fields) {
        lua_pushlstring(L, field.fieldName.data(), field.fieldName.size());
        lua_rawseti(L, -2, ++i);
    }
}

// Replaces the state's table of field-name tables by an empty one, and pushes that.
void pushNewKeptTables(lua_State* L) {
    lua_newtable(L);
    lua_pushlightuserdata(L, &kFieldKeysKey);
    lua_pushvalue(L, -2);
    lua_rawset(L, LUA_REGISTRYINDEX);
}

}  // namespace

void PushFieldKeys(lua_State* L, const ParsedDepict& depict) {
    // A parse the cache does not keep has no serial: its names serve this pass only.
    if (depict.serial == 0) {
        pushNames(L, depict);
        return;
    }
    const auto serial = static_cast<lua_Number>(depict.serial);
    lua_pushlightuserdata(L, &kFieldKeysKey);
    lua_rawget(L, LUA_REGISTRYINDEX);
    lua_Integer kept = marshal::kFieldKeyTables;  // without a table of tables, one is made below
    if (lua_istable(L, -1)) {
        lua_pushnumber(L, serial);
        lua_rawget(L, -2);
        if (lua_istable(L, -1)) {
            lua_remove(L, -2);
            return;
        }
        lua_rawgeti(L, -2, 0);
        kept = lua_tointeger(L, -1);
        lua_pop(L, 2);
    }
    // Texts that come and go leave their tables behind; past the cap the state starts afresh.
    if (kept >= marshal::kFieldKeyTables) {
        lua_pop(L, 1);
        pushNewKeptTables(L);
        kept = 0;
    }
    lua_pushinteger(L, kept + 1);
    lua_rawseti(L, -2, 0);
    pushNames(L, depict);
    lua_pushnumber(L, serial);
    lua_pushvalue(L, -2);
    lua_rawset(L, -4);
    lua_remove(L, -2);
}

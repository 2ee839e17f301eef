// The reference tables that tie engine objects and kept Lua functions to integer ids.
#include "tolua_fix.h"

#include <lua.hpp>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Reference ids are process-wide and never reused, also across Lua restarts, so an id of a closed state can
// never reach a function of a new one.
int g_functionRefId = 0;

// The tables are also kept under light user data keys: a lookup by pointer costs far less than interning the
// name on every call of a handler.
char kPtrMappingKey, kTypeMappingKey, kFunctionMappingKey, kValueRootKey;

void* keyFor(const char* name) {
    if (std::strcmp(name, TOLUA_REFID_FUNCTION_MAPPING) == 0) return &kFunctionMappingKey;
    if (std::strcmp(name, TOLUA_REFID_PTR_MAPPING) == 0) return &kPtrMappingKey;
    if (std::strcmp(name, TOLUA_REFID_TYPE_MAPPING) == 0) return &kTypeMappingKey;
    if (std::strcmp(name, TOLUA_VALUE_ROOT) == 0) return &kValueRootKey;
    return nullptr;
}

inline void pushTable(lua_State* L, void* key) {
    lua_pushlightuserdata(L, key);
    lua_rawget(L, LUA_REGISTRYINDEX);
}

// Replaces the class table (or metatable) on top with its box table; anything without one, the registry's.
void toBoxTable(lua_State* L) {
    if (lua_istable(L, -1)) {
        lua_pushstring(L, "tolua_ubox");
        lua_rawget(L, -2);
        lua_remove(L, -2);
    }
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        lua_pushstring(L, "tolua_ubox");
        lua_rawget(L, LUA_REGISTRYINDEX);
    }
}

void createTable(lua_State* L, const char* name, void* key) {
    lua_newtable(L);
    lua_pushstring(L, name);
    lua_pushvalue(L, -2);
    lua_rawset(L, LUA_REGISTRYINDEX);
    lua_pushlightuserdata(L, key);
    lua_pushvalue(L, -2);
    lua_rawset(L, LUA_REGISTRYINDEX);
    lua_pop(L, 1);
}

}  // namespace

void toluafix_open(lua_State* L) {
    createTable(L, TOLUA_REFID_PTR_MAPPING, &kPtrMappingKey);
    createTable(L, TOLUA_REFID_TYPE_MAPPING, &kTypeMappingKey);
    createTable(L, TOLUA_REFID_FUNCTION_MAPPING, &kFunctionMappingKey);
    createTable(L, TOLUA_VALUE_ROOT, &kValueRootKey);
}

void toluafix_push_mapping(lua_State* L, const char* name) {
    void* key = name ? keyFor(name) : nullptr;
    if (!key) {
        lua_pushnil(L);
        return;
    }
    pushTable(L, key);
}

bool toluafix_isregistered(lua_State* L, const char* type) {
    if (!type || !*type) return false;
    lua_getfield(L, LUA_REGISTRYINDEX, type);
    bool known = lua_istable(L, -1);
    lua_pop(L, 1);
    return known;
}

void toluafix_pushusertype(lua_State* L, void* value, const char* type) {
    if (!value || !toluafix_isregistered(L, type)) {
        lua_pushnil(L);
        return;
    }
    tolua_pushusertype(L, value, type);
}

void tolua_pushusertype_and_addtoroot(lua_State* L, void* value, const char* type) {
    tolua_pushusertype(L, value, type);
    if (!lua_isuserdata(L, -1)) return;
    pushTable(L, &kValueRootKey);
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        return;
    }
    lua_pushlightuserdata(L, value);
    lua_pushvalue(L, -3);
    lua_rawset(L, -3);
    lua_pop(L, 1);
}

namespace {
// The box of an object already entered and anchored in this state, when it still holds the object and already
// carries the class's metatable: then nothing is left to do but push it. Leaves the box on top and gives
// true, or leaves the stack as it was. The class is recognised by the name tolua++ files under its metatable
// in the registry when it makes the class: comparing that text is far cheaper than interning `type` to fetch
// the class's metatable, and a name and its metatable are only ever made together.
bool pushAnchoredBox(lua_State* L, void* ptr, const char* type) {
    pushTable(L, &kValueRootKey);
    lua_pushlightuserdata(L, ptr);
    lua_rawget(L, -2);
    if (lua_type(L, -1) == LUA_TUSERDATA && *static_cast<void**>(lua_touserdata(L, -1)) == ptr &&
        lua_getmetatable(L, -1)) {
        lua_rawget(L, LUA_REGISTRYINDEX);
        const char* name = lua_tostring(L, -1);  // null unless a text (or a number, never filed there)
        const bool same = name && std::strcmp(name, type) == 0;
        lua_pop(L, 1);
        if (same) {
            lua_replace(L, -2);
            return true;
        }
    }
    lua_pop(L, 2);
    return false;
}
}  // namespace

int toluafix_push_object(lua_State* L, int objectId, int* luaId, void* ptr, const char* type) {
    if (ptr && luaId && *luaId != 0 && type && pushAnchoredBox(L, ptr, type)) return 0;
    if (!ptr || !luaId || !toluafix_isregistered(L, type)) {
        lua_pushnil(L);
        return -1;
    }
    // Entered when the current state has no entry: after a Lua restart the object's id is already set, but
    // the new state's tables know nothing of it, and without an entry its box could never be detached.
    int id = *luaId != 0 ? *luaId : objectId;
    pushTable(L, &kPtrMappingKey);
    lua_rawgeti(L, -1, id);
    bool known = !lua_isnil(L, -1);
    lua_pop(L, 1);
    if (!known) {
        *luaId = id;
        lua_pushlightuserdata(L, ptr);
        lua_rawseti(L, -2, id);
        pushTable(L, &kTypeMappingKey);
        lua_pushstring(L, type);
        lua_rawseti(L, -2, id);
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    tolua_pushusertype_and_addtoroot(L, ptr, type);
    return 0;
}

int toluafix_remove_object(lua_State* L, int luaId) {
    if (luaId == 0) return -1;
    int top = lua_gettop(L);

    pushTable(L, &kPtrMappingKey);
    lua_rawgeti(L, -1, luaId);
    void* ptr = lua_touserdata(L, -1);
    lua_pop(L, 1);
    if (!ptr) {
        lua_settop(L, top);
        return -2;
    }
    lua_pushnil(L);
    lua_rawseti(L, -2, luaId);
    lua_pop(L, 1);

    pushTable(L, &kTypeMappingKey);
    lua_rawgeti(L, -1, luaId);
    const char* typeText = lua_tostring(L, -1);
    std::string type = typeText ? typeText : "";
    bool typed = typeText != nullptr;
    lua_pop(L, 1);
    if (typed) {
        lua_pushnil(L);
        lua_rawseti(L, -2, luaId);
    } else {
        std::printf("[LUA ERROR] remove CCObject with NULL type, refid: %d, ptr: %p\n", luaId, ptr);
    }
    lua_pop(L, 1);

    // The box is found through the anchor, which needs no class name; the class's box table is the fallback.
    pushTable(L, &kValueRootKey);
    lua_pushlightuserdata(L, ptr);
    lua_rawget(L, -2);
    lua_pushlightuserdata(L, ptr);
    lua_pushnil(L);
    lua_rawset(L, -4);
    lua_remove(L, -2);  // stack: ud-or-nil
    if (lua_isnil(L, -1) && typed) {
        lua_pop(L, 1);
        lua_getfield(L, LUA_REGISTRYINDEX, type.c_str());
        toBoxTable(L);
        if (lua_istable(L, -1)) {
            lua_pushlightuserdata(L, ptr);
            lua_rawget(L, -2);
            lua_remove(L, -2);
        }
    }
    if (lua_isnil(L, -1) || !lua_isuserdata(L, -1)) {
        lua_settop(L, top);
        return typed ? -3 : -1;
    }
    if (lua_type(L, -1) != LUA_TUSERDATA) {
        std::printf("[LUA ERROR] remove CCObject with NULL userdata, refid: %d, ptr: %p, type: %s\n", luaId,
                    ptr, type.c_str());
        lua_settop(L, top);
        return -1;
    }

    // Drop the peer table the scripts attached and make the box hold no object: methods on it now find
    // nothing.
    lua_pushvalue(L, LUA_REGISTRYINDEX);
    lua_setfenv(L, -2);
    *static_cast<void**>(lua_touserdata(L, -1)) = nullptr;

    toluafix_forget_box(L, lua_gettop(L), ptr);
    lua_settop(L, top);
    return typed ? 0 : -1;
}

void toluafix_forget_box(lua_State* L, int index, void* ptr) {
    if (index < 0 && index > LUA_REGISTRYINDEX) index = lua_gettop(L) + index + 1;
    // The box table of the value's own class chain, else the registry's one.
    if (!lua_getmetatable(L, index)) lua_pushnil(L);
    toBoxTable(L);
    if (lua_istable(L, -1)) {
        lua_pushlightuserdata(L, ptr);
        lua_rawget(L, -2);
        const bool same = lua_rawequal(L, -1, index) != 0;
        lua_pop(L, 1);
        if (same) {
            lua_pushlightuserdata(L, ptr);
            lua_pushnil(L);
            lua_rawset(L, -3);
        }
    }
    lua_pop(L, 1);
}

void toluafix_clear_box(lua_State* L, const char* type, void* ptr) {
    const int top = lua_gettop(L);
    lua_getfield(L, LUA_REGISTRYINDEX, type);
    toBoxTable(L);
    if (lua_istable(L, -1)) {
        lua_pushlightuserdata(L, ptr);
        lua_rawget(L, -2);
        if (lua_type(L, -1) == LUA_TUSERDATA) {
            *static_cast<void**>(lua_touserdata(L, -1)) = nullptr;
            lua_pushlightuserdata(L, ptr);
            lua_pushnil(L);
            lua_rawset(L, -4);
        }
    }
    lua_settop(L, top);
}

int toluafix_ref_function(lua_State* L, int lo, int /*def*/) {
    if (!lua_isfunction(L, lo)) return 0;
    if (g_functionRefId == INT_MAX) return 0;
    int refid = ++g_functionRefId;
    int fn = lo < 0 && lo > LUA_REGISTRYINDEX ? lua_gettop(L) + lo + 1 : lo;
    pushTable(L, &kFunctionMappingKey);
    lua_pushvalue(L, fn);
    lua_rawseti(L, -2, refid);
    lua_pop(L, 1);
    return refid;
}

void toluafix_push_function(lua_State* L, int refid) {
    pushTable(L, &kFunctionMappingKey);
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        lua_pushnil(L);
        return;
    }
    lua_rawgeti(L, -1, refid);
    lua_remove(L, -2);
}

void toluafix_unref_function(lua_State* L, int refid) {
    pushTable(L, &kFunctionMappingKey);
    if (lua_istable(L, -1)) {
        lua_pushnil(L);
        lua_rawseti(L, -2, refid);
    }
    lua_pop(L, 1);
}

int toluafix_last_function_refid() {
    return g_functionRefId;
}

int toluafix_isfunction(lua_State* L, int lo, const char* /*type*/, int /*def*/, tolua_Error* err) {
    if (lua_gettop(L) >= std::abs(lo) && lua_isfunction(L, lo)) return 1;
    if (err) {
        err->index = lo;
        err->array = 0;
        err->type = "[not function]";
    }
    return 0;
}

int toluafix_istable(lua_State* L, int lo, const char* /*type*/, int def, tolua_Error* err) {
    return tolua_istable(L, lo, def, err);
}

void toluafix_stack_dump(lua_State* L, const char* label) {
    int top = lua_gettop(L);
    std::printf("Total [%d] in lua stack: %s\n", top, label ? label : "");
    for (int i = -1; i >= -top; --i) {
        int t = lua_type(L, i);
        switch (t) {
            case LUA_TBOOLEAN:
                std::printf("  [%02d] boolean %s\n", i, lua_toboolean(L, i) ? "true" : "false");
                break;
            case LUA_TNUMBER:
                std::printf("  [%02d] number %g\n", i, lua_tonumber(L, i));
                break;
            case LUA_TSTRING:
                std::printf("  [%02d] string %s\n", i, lua_tostring(L, i));
                break;
            default:
                std::printf("  [%02d] %s\n", i, lua_typename(L, t));
        }
    }
    std::printf("\n");
}

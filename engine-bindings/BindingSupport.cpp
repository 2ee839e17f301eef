// Argument checks of the plain methods.
#include "BindingSupport.h"

#include "LuaBasicConversions.h"
#include "LuaNumbers.h"

#include <initializer_list>

namespace bindings {

void* checkSelf(lua_State* L, const char* type, const char* functionName) {
    tolua_Error err;
    // luaIsLiveObject also refuses a box whose object was destroyed; luaL_error raises and does
    // not return, so the pointer below is only read from a receiver that passed.
    if (!luaIsLiveObject(L, 1, type, &err)) luaL_error(L, "invalid 'self' in function '%s'", functionName);
    // The box at index 1 gives back its stored pointer untyped; self<T> then casts it according to
    // whether T derives from Ref.
    return tolua_tousertype(L, 1, nullptr);
}

int invalidArguments(lua_State* L, const char* functionName) {
    // Returns int only so callers can write `return invalidArguments(...)`; luaL_error raises the
    // error instead of returning.
    return luaL_error(L, "invalid arguments in function '%s'", functionName);
}

int checkInt(lua_State* L, int lo, const char* functionName) {
    // Only a real number passes, so a numeric string such as "3" is refused here rather than
    // coerced.
    if (lua_type(L, lo) != LUA_TNUMBER) invalidArguments(L, functionName);
    // Truncates toward zero and saturates, so 3.9 gives 3, -3.9 gives -3 and 1e20 gives the
    // largest int.
    return luacore::saturatingTruncate<int>(lua_tonumber(L, lo));
}

double checkNumber(lua_State* L, int lo, const char* functionName) {
    if (lua_type(L, lo) != LUA_TNUMBER) invalidArguments(L, functionName);
    return lua_tonumber(L, lo);
}

bool checkBoolean(lua_State* L, int lo, const char* functionName) {
    // Exactly a boolean is accepted: nil, 0 or a string are refused rather than read for
    // truthiness.
    if (lua_type(L, lo) != LUA_TBOOLEAN) invalidArguments(L, functionName);
    return lua_toboolean(L, lo) != 0;
}

std::string checkString(lua_State* L, int lo, const char* functionName) {
    // A number is accepted and read as its text, so setName(5) stores "5"; lua_tolstring converts
    // that stack slot in place.
    if (lua_type(L, lo) != LUA_TSTRING && lua_type(L, lo) != LUA_TNUMBER) invalidArguments(L, functionName);
    size_t len = 0;
    // The length is taken as well, so a string with embedded zero bytes is copied whole.
    const char* s = lua_tolstring(L, lo, &len);
    return std::string(s, len);
}

float checkFloat(lua_State* L, int lo, const char* functionName) {
    // The argument is read as a double and then narrowed without overflow, so 1e40 becomes the
    // largest finite float.
    return numberAs<float>(checkNumber(L, lo, functionName));
}

cocos2d::Vec2 checkVec2(lua_State* L, int lo, const char* functionName) {
    cocos2d::Vec2 v;
    if (!luaToVec2(L, lo, &v)) invalidArguments(L, functionName);
    return v;
}

cocos2d::Vec3 checkVec3(lua_State* L, int lo, const char* functionName) {
    cocos2d::Vec3 v;
    if (!luaToVec3(L, lo, &v)) invalidArguments(L, functionName);
    return v;
}

unsigned char checkOpacity(lua_State* L, int lo, const char* functionName) {
    uint16_t value = 0;
    if (!luaToUint16(L, lo, &value)) invalidArguments(L, functionName);
    // The cast keeps the low 8 bits of the 16-bit value, which is how 300 becomes 44.
    return static_cast<unsigned char>(value);
}

namespace {

// A number, or a table where at least one of the keys holds a value (read through metatables, as the
// conversions read fields).
bool looksLikeColour(lua_State* L, int lo, std::initializer_list<const char*> keys) {
    if (lua_type(L, lo) == LUA_TNUMBER) return true;
    if (!lua_istable(L, lo)) return false;
    // A negative relative index is made absolute because each pushed key shifts the stack: with 4
    // values and lo = -1 the table is at 4. Pseudo-indices stay as they are.
    const int table = lo > 0 || lo <= LUA_REGISTRYINDEX ? lo : lua_gettop(L) + lo + 1;
    for (const char* key : keys) {
        lua_pushstring(L, key);
        // lua_gettable, not a raw read, so a key that a metatable supplies counts as present.
        lua_gettable(L, table);
        const bool present = !lua_isnil(L, -1);
        lua_pop(L, 1);
        if (present) return true;
    }
    return false;
}

}  // namespace

cocos2d::Color3B checkColor3B(lua_State* L, int lo, const char* functionName) {
    cocos2d::Color3B color;
    // The key test runs first, so a string or a table with no colour key is refused before the
    // conversion could read it as black.
    if (!looksLikeColour(L, lo, {"r", "g", "b"}) || !luaToColor3B(L, lo, &color))
        invalidArguments(L, functionName);
    return color;
}

cocos2d::Color4B checkColor4B(lua_State* L, int lo, const char* functionName) {
    cocos2d::Color4B color;
    if (!looksLikeColour(L, lo, {"r", "g", "b", "a"}) || !luaToColor4B(L, lo, &color))
        invalidArguments(L, functionName);
    return color;
}

cocos2d::Size checkSize(lua_State* L, int lo, const char* functionName) {
    cocos2d::Size s;
    if (!luaToSize(L, lo, &s)) invalidArguments(L, functionName);
    return s;
}

bool globalsAreTable(lua_State* L) {
    // Reads the global named _G; a script that assigned something else to _G makes this false.
    lua_getglobal(L, "_G");
    const bool table = lua_istable(L, -1);
    lua_pop(L, 1);
    return table;
}

void addMethods(lua_State* L, const char* className, const luaL_Reg* methods) {
    lua_pushstring(L, className);
    // The class table is looked up in the registry under its Lua name; rawget bypasses any
    // metatable on the registry.
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (lua_istable(L, -1)) {
        for (const luaL_Reg* m = methods; m && m->name; ++m) {
            lua_pushstring(L, m->name);
            lua_pushcfunction(L, m->func);
            // The stack here holds the class table, the name and the function, so the table is at
            // -3; rawset stores the method directly.
            lua_rawset(L, -3);
        }
    }
    // Pops the class table, or the nil pushed when the class was never registered, which leaves
    // the stack as it was found.
    lua_pop(L, 1);
}

}  // namespace bindings

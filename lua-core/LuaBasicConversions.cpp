// Scalar readers: booleans, the integer widths, numbers and texts.
#include "LuaBasicConversions.h"

#include "LuaNumbers.h"

#include <climits>

namespace {

bool reaches(lua_State* L, int lo) {
    // A negative index is measured from the top: lo = -2 needs at least two values on the stack.
    return lua_gettop(L) >= (lo < 0 ? -lo : lo);
}

int int32OrMin(double d) {
    // The negated test also catches NaN, since every comparison with NaN is false. The upper bound
    // is exclusive, so 2147483647.9 truncates to 2147483647, while 3e9 gives INT_MIN.
    if (!(d >= static_cast<double>(INT_MIN) && d < 2147483648.0)) return INT_MIN;
    return static_cast<int>(d);
}

long long low64(double d) {
    return luacore::saturatingTruncate<long long>(d);
}

// Every numeric reader: a number (or numeric string) at `lo`, converted by its own rule.
template <class T, class Convert>
bool readNumber(lua_State* L, int lo, T* out, Convert convert) {
    // lua_isnumber also accepts numeric strings, and lua_tonumber converts them, so "12" reads as
    // 12.
    if (!L || !out || !reaches(L, lo) || !lua_isnumber(L, lo)) return false;
    *out = static_cast<T>(convert(lua_tonumber(L, lo)));
    return true;
}

}  // namespace

bool luaToBoolean(lua_State* L, int lo, bool* out) {
    if (!L || !out || !reaches(L, lo)) return false;
    // Only booleans and nil are taken, and nil reads as false; a number or a string fails instead
    // of following Lua truthiness.
    if (!lua_isboolean(L, lo) && !lua_isnil(L, lo)) return false;
    *out = lua_toboolean(L, lo) != 0;
    return true;
}

bool luaToInt32(lua_State* L, int lo, int* out) {
    return readNumber(L, lo, out, [](double n) { return int32OrMin(n); });
}

bool luaToLong(lua_State* L, int lo, long* out) {
    // The 32-bit rule applies here as well, so 5e9 gives INT_MIN even where long is wider.
    return readNumber(L, lo, out, [](double n) { return int32OrMin(n); });
}

bool luaToSsize(lua_State* L, int lo, ssize_t* out) {
    return readNumber(L, lo, out, [](double n) { return int32OrMin(n); });
}

bool luaToInt64(lua_State* L, int lo, long long* out) {
    return readNumber(L, lo, out, [](double n) { return low64(n); });
}

bool luaToUint32(lua_State* L, int lo, unsigned int* out) {
    // Negative numbers wrap: -1 gives 4294967295.
    return readNumber(L, lo, out, [](double n) { return static_cast<unsigned int>(low64(n)); });
}

bool luaToSizeT(lua_State* L, int lo, size_t* out) {
    // Only 32 bits survive before widening: 4294967301 gives 5.
    return readNumber(L, lo, out, [](double n) { return static_cast<uint32_t>(low64(n)); });
}

bool luaToUint16(lua_State* L, int lo, uint16_t* out) {
    // Example: 300 gives 44.
    return readNumber(L, lo, out, [](double n) { return static_cast<uint16_t>(low64(n) & 0xFF); });
}

bool luaToUshort(lua_State* L, int lo, unsigned short* out) {
    // Example: 70000 gives 4464.
    return readNumber(L, lo, out, [](double n) { return static_cast<unsigned short>(low64(n) & 0xFFFF); });
}

bool luaToNumber(lua_State* L, int lo, double* out) {
    return readNumber(L, lo, out, [](double n) { return n; });
}

bool luaToString(lua_State* L, int lo, std::string* out) {
    if (!L || !out || !reaches(L, lo)) return false;
    int t = lua_type(L, lo);
    // nil reads as the empty text and succeeds.
    if (t == LUA_TNIL) {
        out->clear();
        return true;
    }
    if (t != LUA_TSTRING && t != LUA_TNUMBER) return false;
    lua_pushvalue(L, lo);  // a number slot converted in place would break a lua_next walk
    size_t len = 0;
    const char* s = lua_tolstring(L, -1, &len);
    out->assign(s, len);
    lua_pop(L, 1);
    return true;
}

bool luaToCStringOrEmpty(lua_State* L, int lo, std::string* out) {
    if (!L || !out || !reaches(L, lo)) return false;
    if (lua_isnil(L, lo)) {
        out->clear();
        return true;
    }
    // Unlike luaToString, a number fails here; a real string needs no copy, since lua_tolstring
    // does not convert it in place.
    if (lua_type(L, lo) != LUA_TSTRING) return false;
    size_t len = 0;
    const char* s = lua_tolstring(L, lo, &len);
    out->assign(s, len);
    return true;
}

// Reads of Lua values into record fields, with the rules of the scripting layer's scalar readers: a number or
// a string that reads as a number is accepted; anything else fails and the field is written as zeros.
#pragma once

#include <lua.hpp>

#include <cstdint>

namespace marshal {

// Plain number helpers, tested without Lua.
std::int32_t toInt32(double v);
std::int64_t toInt64Saturated(double v);
// Cut toward zero and taken modulo 2^64; NaN and infinities give 0.
std::uint64_t toUint64Wrapped(double v);
// Single precision with IEEE overflow to infinity, never undefined.
float toFloat(double v);

// The readers below run once per encoded field: inline.

// A number, or a string that reads as one. lua_tonumber gives 0 for anything else, so only a 0 needs the full
// test.
inline bool readNumber(lua_State* L, int index, double& out) {
    const double v = lua_tonumber(L, index);
    if (v == 0 && !lua_isnumber(L, index)) return false;
    out = v;
    return true;
}

// true only for a true boolean; accepts booleans and nil.
inline bool readBoolean(lua_State* L, int index, bool& out) {
    const int type = lua_type(L, index);
    if (type != LUA_TBOOLEAN && type != LUA_TNIL) return false;
    out = lua_toboolean(L, index) != 0;
    return true;
}

// A number read as readNumber does, then converted for its field.
template <class T, class Convert>
inline bool readConverted(lua_State* L, int index, T& out, Convert convert) {
    double v;
    if (!readNumber(L, index, v)) return false;
    out = convert(v);
    return true;
}

// The low 8 bits of the number cut toward zero (300 gives 44).
inline bool readByte(lua_State* L, int index, std::uint8_t& out) {
    return readConverted(L, index, out,
                         [](double v) { return static_cast<std::uint8_t>(toUint64Wrapped(v)); });
}

// The low 16 bits of the number cut toward zero.
inline bool readWord(lua_State* L, int index, std::uint16_t& out) {
    return readConverted(L, index, out,
                         [](double v) { return static_cast<std::uint16_t>(toUint64Wrapped(v)); });
}

// The number cut toward zero when it lies within 32 bits, else -2147483648 (so 0xFFFFFFFF is written as
// that).
inline bool readInt32(lua_State* L, int index, std::int32_t& out) {
    return readConverted(L, index, out, toInt32);
}

// The number cut toward zero; NaN gives 0 and values outside 64 bits saturate.
inline bool readInt64(lua_State* L, int index, std::int64_t& out) {
    return readConverted(L, index, out, toInt64Saturated);
}

}  // namespace marshal

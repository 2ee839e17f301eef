// Reads of Lua values into record fields, with the rules of the scripting layer's scalar readers: a number or
// a string that reads as a number is accepted; anything else fails and the field is written as zeros.
#pragma once

#include <cstdint>

struct lua_State;

namespace marshal {

// true only for a true boolean; accepts booleans and nil.
bool readBoolean(lua_State* L, int index, bool& out);
// The low 8 bits of the number cut toward zero (300 gives 44).
bool readByte(lua_State* L, int index, std::uint8_t& out);
// The low 16 bits of the number cut toward zero.
bool readWord(lua_State* L, int index, std::uint16_t& out);
// The number cut toward zero when it lies within 32 bits, else -2147483648 (so 0xFFFFFFFF is written as
// that).
bool readInt32(lua_State* L, int index, std::int32_t& out);
// The number cut toward zero; NaN gives 0 and values outside 64 bits saturate.
bool readInt64(lua_State* L, int index, std::int64_t& out);
bool readNumber(lua_State* L, int index, double& out);

// Plain number helpers, tested without Lua.
std::int32_t toInt32(double v);
std::int64_t toInt64Saturated(double v);
// Cut toward zero and taken modulo 2^64; NaN and infinities give 0.
std::uint64_t toUint64Wrapped(double v);
// Single precision with IEEE overflow to infinity, never undefined.
float toFloat(double v);

}  // namespace marshal

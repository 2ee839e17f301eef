// What every entry of the Lua module `gl` shares: argument tests by kind codes with the tolua++ argument
// error, number conversions with defined results, array buffers read from tables, and the size guards that
// keep OpenGL from reading or writing past the values a script gave.
#pragma once

#include <GL/glew.h>

#include "LuaNumbers.h"
#include "ManualSupport.h"

#include <lua.hpp>
#include <tolua++.h>

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace manual {
namespace glmodule {

// Arrays larger than this many elements are not allocated: the entry returns at once, as for a negative
// count.
constexpr long long kMaxElements = 1LL << 24;

// Raises the entry's argument error for the first argument that fails its code (see checkArgs).
void raiseArgumentError(lua_State* L, const char* glName, const char* codes);

// Whether a value passes the test of its kind code.
inline bool passes(lua_State* L, int lo, char code) {
    switch (code) {
        case 'B':
            return lua_isnil(L, lo) || lua_isboolean(L, lo);
        case 's':
            return lua_type(L, lo) == LUA_TSTRING || lua_type(L, lo) == LUA_TNUMBER;
        case 't':
            return lua_istable(L, lo);
        default:
            return lua_isnumber(L, lo) != 0;
    }
}

// The arguments of one entry that passed their tests; numeric ones were read during the test.
template <std::size_t N>
struct Arguments {
    lua_Number numbers[N + 1];  // [lo] holds numeric argument lo; other slots are 0
};

namespace detail {

// Tests one argument by its code, reading a number on the way: lua_tonumber gives 0 for anything that is not
// a number, so only a 0 needs the full test, and the number is then not read a second time for the call.
[[gnu::always_inline]] inline bool testAndRead(lua_State* L, int lo, char code, lua_Number& number) {
    if (code == 'B' || code == 's' || code == 't') return passes(L, lo, code);
    number = lua_tonumber(L, lo);
    return number != 0 || lua_isnumber(L, lo);
}

// Unrolled over the codes, which are a literal: each test is decided when the entry is compiled.
template <std::size_t N, std::size_t... I>
[[gnu::always_inline]] inline bool testAll([[maybe_unused]] lua_State* L,
                                           [[maybe_unused]] const char (&codes)[N + 1],
                                           [[maybe_unused]] lua_Number* numbers, std::index_sequence<I...>) {
    return (testAndRead(L, static_cast<int>(I) + 1, codes[I], numbers[I + 1]) && ...);
}

}  // namespace detail

// Tests arguments 1..n by their codes (u, i, f, z: number; B: boolean or nil; s: string; t: table), then
// that nothing follows; raises "#ferror in function '<glName>'." for the first that fails. Inline: it runs
// on every call of every entry.
template <std::size_t Size>
[[gnu::always_inline]] inline Arguments<Size - 1> checkArgs(lua_State* L, const char* glName,
                                                            const char (&codes)[Size]) {
    constexpr std::size_t N = Size - 1;
    Arguments<N> args{};
    if (!detail::testAll<N>(L, codes, args.numbers, std::make_index_sequence<N>()) ||
        lua_gettop(L) > static_cast<int>(N))
        raiseArgumentError(L, glName, codes);
    return args;
}

// Raises the entry's argument error for argument `lo`, naming what was expected.
int argumentError(lua_State* L, const char* glName, int lo, const char* expected);

// Raises a clear error when an OpenGL function is missing from the current context.
void missing(lua_State* L, const char* glName);
template <class F>
inline void require(lua_State* L, F* function, const char* glName) {
    if (!function) missing(L, glName);
}

// Negative values wrap as C's conversion through a wide integer does, so -1 reads as 0xFFFFFFFF.
inline GLuint toU(lua_Number d) {
    return static_cast<GLuint>(static_cast<uint64_t>(luacore::saturatingTruncate<long long>(d)));
}
inline GLint toI(lua_Number d) {
    return luacore::saturatingTruncate<GLint>(d);
}
inline GLfloat toF(lua_Number d) {
    return narrowToFloat(d);
}
inline GLboolean toZ(lua_Number d) {
    return static_cast<GLboolean>(static_cast<uint64_t>(luacore::saturatingTruncate<long long>(d)) & 0xFFu);
}
inline GLboolean toB(lua_State* L, int lo) {
    return lua_toboolean(L, lo) ? GL_TRUE : GL_FALSE;
}

// The element count at `lo` when a buffer of that many elements can be had; -1 otherwise.
long long elementCount(lua_State* L, int lo);

// Entries 1..n of the table at `lo` as T (absent or non-numeric entries read as 0).
template <class T>
void readArray(lua_State* L, int lo, long long n, std::vector<T>* out);

// A new table with the values at 1..n.
template <class T>
void pushArray(lua_State* L, const T* values, std::size_t n);

// The bytes a pixel rectangle of width × height occupies in client memory under the current pack (reading)
// or unpack (writing) settings; -1 when the format or type is not one OpenGL ES 2.0 or desktop GL knows.
long long rectangleBytes(GLsizei width, GLsizei height, GLenum format, GLenum type, bool pack);

// While alive, no buffer object is bound to `target`, so a pointer argument is client memory, not an offset.
class UnboundBuffer {
public:
    UnboundBuffer(GLenum target, GLenum bindingQuery);
    ~UnboundBuffer();
    UnboundBuffer(const UnboundBuffer&) = delete;
    UnboundBuffer& operator=(const UnboundBuffer&) = delete;

private:
    GLenum _target;
    GLint _previous = 0;
};

// The buffer bound to a binding point (0 for none).
GLint boundBuffer(GLenum bindingQuery);

}  // namespace glmodule
}  // namespace manual

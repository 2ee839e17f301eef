// Argument tests, conversions, array buffers and size guards of the `gl` entries.
#include "GLModuleSupport.h"

#include "LuaNumbers.h"
#include "ManualSupport.h"

#include <string>

namespace manual {
namespace glmodule {

namespace {

// Fills err with the failing index and the expected type name, and returns false. The number codes
// share one test, 'B' also accepts nil, and an unknown code always fails with type "?".
bool testKind(lua_State* L, int lo, char code, tolua_Error* err) {
    switch (code) {
        case 'u':
        case 'i':
        case 'f':
        case 'z':
            if (lua_isnumber(L, lo)) return true;
            err->type = "number";
            break;
        case 'B':
            if (lua_isnil(L, lo) || lua_isboolean(L, lo)) return true;
            err->type = "boolean";
            break;
        case 's':
            // tolua++'s own string test lets nil through; a text argument must be a text.
            if (lua_type(L, lo) == LUA_TSTRING || lua_type(L, lo) == LUA_TNUMBER) return true;
            err->type = "string";
            break;
        case 't':
            if (lua_istable(L, lo)) return true;
            err->type = "table";
            break;
        default:
            err->type = "?";
            break;
    }
    err->index = lo;
    err->array = 0;
    return false;
}

// The "#f" prefix hands the message to tolua_error together with err, which carries the argument
// index and expected type.
void raise(lua_State* L, const char* glName, tolua_Error* err) {
    const std::string message = std::string("#ferror in function '") + glName + "'.";
    tolua_error(L, message.c_str(), err);
}

// Gives the double-to-long-long conversion one shared rule for counts and unsigned array elements.
long long truncated(double d) {
    return luacore::saturatingTruncate<long long>(d);
}

}  // namespace

// Checks each argument against the kind letters in codes, starting at argument 1, and raises on
// the first mismatch. After the letters it also requires that no extra argument follows. For
// example, with "uif" arguments 1 to 3 must be numbers and argument 4 must be absent. It returns
// normally only when every check passes.
void raiseArgumentError(lua_State* L, const char* glName, const char* codes) {
    tolua_Error err;
    int lo = 1;
    for (const char* c = codes; *c; ++c, ++lo)
        if (!testKind(L, lo, *c, &err)) raise(L, glName, &err);
    if (!tolua_isnoobj(L, lo, &err)) raise(L, glName, &err);
}

// Reports one argument by index and expected type name. Returning 0 lets a Lua C function write
// `return argumentError(...)`.
int argumentError(lua_State* L, const char* glName, int lo, const char* expected) {
    tolua_Error err;
    err.index = lo;
    err.array = 0;
    err.type = expected;
    raise(L, glName, &err);
    return 0;
}

void missing(lua_State* L, const char* glName) {
    luaL_error(L, "%s is not available: no OpenGL context, or the driver lacks it", glName);
}

// Returns -1 as a rejection signal when the count is below zero or above kMaxElements. A
// non-numeric argument reads as 0, so it yields an empty count rather than an error.
long long elementCount(lua_State* L, int lo) {
    const long long n = truncated(lua_tonumber(L, lo));
    return n < 0 || n > kMaxElements ? -1 : n;
}

// Expects a table at lo and a count already accepted by elementCount. It reads keys 1..n with raw
// gets, so metamethods are skipped. Unsigned types wrap modulo their width after the 64-bit cast:
// 300 stored as GLubyte becomes 44.
template <class T>
void readArray(lua_State* L, int lo, long long n, std::vector<T>* out) {
    out->assign(static_cast<std::size_t>(n), T());
    for (long long i = 0; i < n; ++i) {
        lua_rawgeti(L, lo, static_cast<int>(i + 1));
        const double d = lua_tonumber(L, -1);  // 0 for nil and non-numeric values
        lua_pop(L, 1);
        if (std::is_floating_point<T>::value)
            (*out)[static_cast<std::size_t>(i)] = static_cast<T>(narrowToFloat(d));
        else if (std::is_signed<T>::value)
            (*out)[static_cast<std::size_t>(i)] = static_cast<T>(luacore::saturatingTruncate<GLint>(d));
        else
            (*out)[static_cast<std::size_t>(i)] = static_cast<T>(static_cast<uint64_t>(truncated(d)));
    }
}

// Only these element types are instantiated here, so another T would fail at link time.
template void readArray<GLfloat>(lua_State*, int, long long, std::vector<GLfloat>*);
template void readArray<GLint>(lua_State*, int, long long, std::vector<GLint>*);
template void readArray<GLubyte>(lua_State*, int, long long, std::vector<GLubyte>*);
template void readArray<GLushort>(lua_State*, int, long long, std::vector<GLushort>*);
template void readArray<GLuint>(lua_State*, int, long long, std::vector<GLuint>*);

// Leaves a new table holding values[0..n-1] at keys 1..n on top of the stack; the array part is
// sized to n up front.
template <class T>
void pushArray(lua_State* L, const T* values, std::size_t n) {
    lua_createtable(L, static_cast<int>(n), 0);
    for (std::size_t i = 0; i < n; ++i) {
        lua_pushnumber(L, static_cast<lua_Number>(values[i]));
        lua_rawseti(L, -2, static_cast<int>(i + 1));
    }
}

template void pushArray<GLfloat>(lua_State*, const GLfloat*, std::size_t);
template void pushArray<GLint>(lua_State*, const GLint*, std::size_t);
template void pushArray<GLubyte>(lua_State*, const GLubyte*, std::size_t);
template void pushArray<GLuint>(lua_State*, const GLuint*, std::size_t);

namespace {

// Returns 0 for a format not listed, which makes pixelBytes and then rectangleBytes reject it.
int components(GLenum format) {
    switch (format) {
        case GL_ALPHA:
        case GL_LUMINANCE:
        case GL_RED:
        case GL_GREEN:
        case GL_BLUE:
        case GL_DEPTH_COMPONENT:
        case GL_STENCIL_INDEX:
        case GL_RED_INTEGER:
            return 1;
        case GL_LUMINANCE_ALPHA:
        case GL_RG:
        case GL_RG_INTEGER:
        case GL_DEPTH_STENCIL:
            return 2;
        case GL_RGB:
        case GL_BGR:
        case GL_RGB_INTEGER:
            return 3;
        case GL_RGBA:
        case GL_BGRA:
        case GL_RGBA_INTEGER:
            return 4;
        default:
            return 0;
    }
}

// Bytes per pixel: packed types hold a whole pixel, the others one component.
int pixelBytes(GLenum format, GLenum type) {
    // For example, GL_RGB with GL_FLOAT gives 3 * 4 = 12 bytes, while GL_RGB with
    // GL_UNSIGNED_SHORT_5_6_5 gives 2.
    const int n = components(format);
    if (n == 0) return 0;
    switch (type) {
        case GL_UNSIGNED_BYTE:
        case GL_BYTE:
            return n;
        case GL_UNSIGNED_SHORT:
        case GL_SHORT:
        case GL_HALF_FLOAT:
            return 2 * n;
        case GL_UNSIGNED_INT:
        case GL_INT:
        case GL_FLOAT:
            return 4 * n;
        case GL_UNSIGNED_SHORT_5_6_5:
        case GL_UNSIGNED_SHORT_4_4_4_4:
        case GL_UNSIGNED_SHORT_5_5_5_1:
            return 2;
        case GL_UNSIGNED_INT_24_8:
        case GL_UNSIGNED_INT_8_8_8_8:
        case GL_UNSIGNED_INT_8_8_8_8_REV:
        case GL_UNSIGNED_INT_2_10_10_10_REV:
            return 4;
        default:
            return 0;
    }
}

// Clamps a negative store value to 0, so the size arithmetic only ever sees non-negative terms.
GLint storei(GLenum pname) {
    GLint v = 0;
    glGetIntegerv(pname, &v);
    return v < 0 ? 0 : v;
}

}  // namespace

// Returns -1 for an unknown format or type, 0 for an empty rectangle, and otherwise the bytes the
// pixel transfer spans. Only the last row is left unpadded. Example: 3x2 GL_RGB GL_UNSIGNED_BYTE
// with alignment 4 and no row length or skips gives bpp 3 and stride 9, rounded to 12. The total
// is then (0+2-1)*12 + 3*3 = 21.
long long rectangleBytes(GLsizei width, GLsizei height, GLenum format, GLenum type, bool pack) {
    const int bpp = pixelBytes(format, type);
    if (bpp == 0) return -1;
    if (width <= 0 || height <= 0) return 0;
    // Desktop GL adds row length and skips to OpenGL ES 2.0's alignment; a script can set them all.
    const GLint alignment = storei(pack ? GL_PACK_ALIGNMENT : GL_UNPACK_ALIGNMENT);
    const GLint rowLength = storei(pack ? GL_PACK_ROW_LENGTH : GL_UNPACK_ROW_LENGTH);
    const GLint skipRows = storei(pack ? GL_PACK_SKIP_ROWS : GL_UNPACK_SKIP_ROWS);
    const GLint skipPixels = storei(pack ? GL_PACK_SKIP_PIXELS : GL_UNPACK_SKIP_PIXELS);
    const long long pixelsPerRow = rowLength > 0 ? rowLength : width;
    long long stride = pixelsPerRow * bpp;
    // Rounds the row stride up to a multiple of the alignment. An alignment of 0 or 1 leaves it
    // unchanged.
    if (alignment > 1) stride = (stride + alignment - 1) / alignment * alignment;
    return (static_cast<long long>(skipRows) + height - 1) * stride +
           (static_cast<long long>(skipPixels) + width) * bpp;
}

// Returns the buffer name bound for the query, or 0 when none is bound.
GLint boundBuffer(GLenum bindingQuery) {
    GLint v = 0;
    glGetIntegerv(bindingQuery, &v);
    return v;
}

// Unbinds the target for the object's lifetime, so GL reads pointer arguments as client memory
// rather than as offsets into a bound buffer. The null test skips the call when glBindBuffer is
// not loaded.
UnboundBuffer::UnboundBuffer(GLenum target, GLenum bindingQuery) : _target(target) {
    _previous = boundBuffer(bindingQuery);
    if (_previous && glBindBuffer) glBindBuffer(_target, 0);
}

// Restores the earlier binding, but only when one existed, since nothing was unbound otherwise.
UnboundBuffer::~UnboundBuffer() {
    if (_previous && glBindBuffer) glBindBuffer(_target, static_cast<GLuint>(_previous));
}

}  // namespace glmodule
}  // namespace manual

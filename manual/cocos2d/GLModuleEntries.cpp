// The 128 entries of the Lua module `gl`, in registration order: each tests its arguments, converts them and
// calls the OpenGL function it names.
#include "GLModule.h"
#include "GLModuleSupport.h"

#include "renderer/GLStateCache.h"

#include <string>
#include <vector>

namespace manual {
namespace {

using namespace glmodule;

// An entry with no result: test, require the function, call with the converted arguments.
#define GL_VOID(entry, fn, codes, ...)                               \
    int entry(lua_State* L) {                                        \
        [[maybe_unused]] const auto args = checkArgs(L, #fn, codes); \
        require(L, fn, #fn);                                         \
        fn(__VA_ARGS__);                                             \
        return 0;                                                    \
    }

// An entry pushing the function's result with `push`.
#define GL_RESULT(entry, fn, codes, push, ...)                       \
    int entry(lua_State* L) {                                        \
        [[maybe_unused]] const auto args = checkArgs(L, #fn, codes); \
        require(L, fn, #fn);                                         \
        push(L, fn(__VA_ARGS__));                                    \
        return 1;                                                    \
    }

// Results are widened to double, which holds every 32-bit GLenum, GLuint or GLint exactly.
inline void pushNumber(lua_State* L, double v) {
    lua_pushnumber(L, v);
}
// Any value other than GL_FALSE counts as true.
inline void pushBool(lua_State* L, GLboolean v) {
    lua_pushboolean(L, v != GL_FALSE);
}

// Numeric arguments come from what checkArgs read; `args` is its result in every entry.
#define U(n) toU(args.numbers[n])
// Each macro reads position n of checkArgs's numbers: I(2) is argument 2 converted by toI. B and S
// read the Lua stack at n directly.
#define I(n) toI(args.numbers[n])
#define F(n) toF(args.numbers[n])
#define Z(n) toZ(args.numbers[n])
#define B(n) toB(L, n)
#define S(n) lua_tostring(L, n)

// ---- extensions ---------------------------------------------------------------------------------------

// Splits at spaces and commas; the character after a separator always starts the next name.
int getSupportedExtensions(lua_State* L) {
    // Takes no arguments and returns a new array table with one string per name.
    checkArgs(L, "glGetSupportedExtensions", "");
    require(L, glGetString, "glGetString");
    const GLubyte* raw = glGetString(GL_EXTENSIONS);
    // A null result from glGetString becomes the empty text.
    const std::string text = raw ? reinterpret_cast<const char*>(raw) : "";
    const size_t length = text.size();
    lua_newtable(L);
    int index = 0;
    size_t start = 0;
    // p runs up to the length inclusive, so the last name is pushed at p == length. For "A B": p =
    // 1 pushes "A", start becomes 2 and p jumps to 3; p = 3 equals the length and pushes "B". An
    // empty text still pushes one empty name at index 1.
    for (size_t p = 0; p <= length;) {
        if (p == length || text[p] == ' ' || text[p] == ',') {
            lua_pushlstring(L, text.data() + start, p - start);
            lua_rawseti(L, -2, ++index);
            start = p + 1;
            p += 2;
        } else {
            ++p;
        }
    }
    return 1;
}

// GL_VOID tests the arguments against the codes string, passes the function pointer and its name
// to require, and then makes the call. Here "u" reads argument 1 as an unsigned enum.
GL_VOID(activeTexture, glActiveTexture, "u", U(1))
GL_VOID(attachShader, glAttachShader, "uu", U(1), U(2))
GL_VOID(bindAttribLocation, glBindAttribLocation, "uus", U(1), U(2), S(3))
GL_VOID(bindBuffer, glBindBuffer, "uu", U(1), U(2))
GL_VOID(bindFramebuffer, glBindFramebuffer, "uu", U(1), U(2))
GL_VOID(bindRenderbuffer, glBindRenderbuffer, "uu", U(1), U(2))
GL_VOID(bindTexture, glBindTexture, "uu", U(1), U(2))
GL_VOID(blendColor, glBlendColor, "ffff", F(1), F(2), F(3), F(4))
GL_VOID(blendEquation, glBlendEquation, "u", U(1))
GL_VOID(blendEquationSeparate, glBlendEquationSeparate, "uu", U(1), U(2))
GL_VOID(blendFunc, glBlendFunc, "uu", U(1), U(2))
GL_VOID(blendFuncSeparate, glBlendFuncSeparate, "uuuu", U(1), U(2), U(3), U(4))

// ---- buffers ------------------------------------------------------------------------------------------

int bufferData(lua_State* L) {
    // The codes are target, element count n, float table and usage. The size is in bytes, so n
    // floats become 4 × n; for example, n = 6 uploads 24 bytes.
    const auto args = checkArgs(L, "glBufferData", "uitu");
    require(L, glBufferData, "glBufferData");
    const long long n = elementCount(L, 2);
    // A negative count from elementCount ends the call without touching the buffer.
    if (n < 0) return 0;
    std::vector<GLfloat> data;
    readArray(L, 3, n, &data);
    // An empty vector passes a null pointer rather than the data pointer of an empty vector.
    glBufferData(U(1), static_cast<GLsizeiptr>(n * 4), data.empty() ? nullptr : data.data(), U(4));
    return 0;
}

int bufferSubData(lua_State* L) {
    const auto args = checkArgs(L, "glBufferSubData", "uiit");
    require(L, glBufferSubData, "glBufferSubData");
    const long long n = elementCount(L, 3);
    if (n < 0) return 0;
    std::vector<GLfloat> data;
    readArray(L, 4, n, &data);
    // Both the offset and the size count floats and are turned into bytes: offset 3 with n = 2
    // writes bytes 12 to 19.
    glBufferSubData(U(1), static_cast<GLintptr>(I(2)) * 4, static_cast<GLsizeiptr>(n * 4),
                    data.empty() ? nullptr : data.data());
    return 0;
}

// GL_RESULT pushes the single result with the given pusher and returns 1 to Lua; the status enum
// arrives as a number.
GL_RESULT(checkFramebufferStatus, glCheckFramebufferStatus, "u", pushNumber, U(1))
GL_VOID(clear, glClear, "u", U(1))
GL_VOID(clearColor, glClearColor, "ffff", F(1), F(2), F(3), F(4))
GL_VOID(clearDepthf, glClearDepthf, "f", F(1))
GL_VOID(clearStencil, glClearStencil, "u", static_cast<GLint>(U(1)))
GL_VOID(colorMask, glColorMask, "zzzz", Z(1), Z(2), Z(3), Z(4))
GL_VOID(compileShader, glCompileShader, "u", U(1))

// Compressed images travel as floats, so OpenGL reads imageSize bytes of a buffer of 4 × n bytes.
int compressedTexImage2D(lua_State* L) {
    // The codes are target, level, internal format, width, height, border, imageSize (7), element
    // count n (8) and the float table (9).
    const auto args = checkArgs(L, "glCompressedTexImage2D", "uiuiiiiit");
    require(L, glCompressedTexImage2D, "glCompressedTexImage2D");
    const long long n = elementCount(L, 8);
    if (n < 0) return 0;
    const GLsizei imageSize = I(7);
    // imageSize is in bytes, while n counts 4-byte floats. imageSize 10 needs n of at least 3 (12
    // bytes); n = 2 gives only 8 and raises the error at position 8.
    if (imageSize > n * 4)
        return argumentError(L, "glCompressedTexImage2D", 8, "n of at least imageSize / 4");
    std::vector<GLfloat> data;
    readArray(L, 9, n, &data);
    // The guard lives until the function returns, so it is in place for the upload below.
    UnboundBuffer unpack(GL_PIXEL_UNPACK_BUFFER, GL_PIXEL_UNPACK_BUFFER_BINDING);
    glCompressedTexImage2D(U(1), I(2), U(3), I(4), I(5), I(6), imageSize,
                           data.empty() ? nullptr : data.data());
    return 0;
}

int compressedTexSubImage2D(lua_State* L) {
    const auto args = checkArgs(L, "glCompressedTexSubImage2D", "uiiiiiuiit");
    require(L, glCompressedTexSubImage2D, "glCompressedTexSubImage2D");
    const long long n = elementCount(L, 9);
    if (n < 0) return 0;
    // The same check as compressedTexImage2D, one position later: imageSize is argument 8 and n is
    // argument 9.
    const GLsizei imageSize = I(8);
    if (imageSize > n * 4)
        return argumentError(L, "glCompressedTexSubImage2D", 9, "n of at least imageSize / 4");
    std::vector<GLfloat> data;
    readArray(L, 10, n, &data);
    UnboundBuffer unpack(GL_PIXEL_UNPACK_BUFFER, GL_PIXEL_UNPACK_BUFFER_BINDING);
    glCompressedTexSubImage2D(U(1), I(2), I(3), I(4), I(5), I(6), U(7), imageSize,
                              data.empty() ? nullptr : data.data());
    return 0;
}

// The copies take all their geometry from the number slots and pass no client pointer.
GL_VOID(copyTexImage2D, glCopyTexImage2D, "uiuiiiii", U(1), I(2), U(3), I(4), I(5), I(6), I(7), I(8))
GL_VOID(copyTexSubImage2D, glCopyTexSubImage2D, "uiiiiiii", U(1), I(2), I(3), I(4), I(5), I(6), I(7), I(8))
GL_RESULT(createProgram, glCreateProgram, "", pushNumber)
GL_RESULT(createShader, glCreateShader, "u", pushNumber, U(1))
GL_VOID(cullFace, glCullFace, "u", U(1))

// One name at a time, given or handed out.
#define GL_DELETE_ONE(entry, fn)                  \
    int entry(lua_State* L) {                     \
        const auto args = checkArgs(L, #fn, "u"); \
        require(L, fn, #fn);                      \
        const GLuint name = U(1);                 \
        fn(1, &name);                             \
        return 0;                                 \
    }
#define GL_GEN_ONE(entry, fn, codes) \
    int entry(lua_State* L) {        \
        checkArgs(L, #fn, codes);    \
        require(L, fn, #fn);         \
        GLuint name = 0;             \
        fn(1, &name);                \
        lua_pushnumber(L, name);     \
        return 1;                    \
    }

GL_DELETE_ONE(deleteBuffer, glDeleteBuffers)
GL_DELETE_ONE(deleteFramebuffer, glDeleteFramebuffers)
GL_VOID(deleteProgram, glDeleteProgram, "u", U(1))
GL_DELETE_ONE(deleteRenderbuffer, glDeleteRenderbuffers)
GL_VOID(deleteShader, glDeleteShader, "u", U(1))
GL_DELETE_ONE(deleteTexture, glDeleteTextures)
GL_VOID(depthFunc, glDepthFunc, "u", U(1))
GL_VOID(depthMask, glDepthMask, "z", Z(1))
GL_VOID(depthRangef, glDepthRangef, "ff", F(1), F(2))
GL_VOID(detachShader, glDetachShader, "uu", U(1), U(2))
GL_VOID(disable, glDisable, "u", U(1))
GL_VOID(disableVertexAttribArray, glDisableVertexAttribArray, "u", U(1))
GL_VOID(drawArrays, glDrawArrays, "uuu", U(1), static_cast<GLint>(U(2)), static_cast<GLsizei>(U(3)))

template <class T>
void drawIndexed(lua_State* L, GLenum mode, GLsizei count, GLenum type, long long n) {
    // Reads n indices from the table at argument 5 into T, so the client array has the width that
    // the type enum tells glDrawElements to read.
    std::vector<T> indices;
    readArray(L, 5, n, &indices);
    // With an index buffer bound the pointer would be read as an offset into it.
    UnboundBuffer elements(GL_ELEMENT_ARRAY_BUFFER, GL_ELEMENT_ARRAY_BUFFER_BINDING);
    // The guard is declared just before this call and lasts until the template returns.
    glDrawElements(mode, count, type, indices.data());
}

int drawElements(lua_State* L) {
    const auto args = checkArgs(L, "glDrawElements", "uiuut");
    require(L, glDrawElements, "glDrawElements");
    // The codes are mode, count, type, element count n at 4 and table at 5.
    const GLenum mode = U(1), type = U(3);
    const GLsizei count = I(2);
    // Index types other than the three unsigned ones end the call silently, before any table is
    // read.
    if (type != GL_UNSIGNED_BYTE && type != GL_UNSIGNED_SHORT && type != GL_UNSIGNED_INT) return 0;
    // A negative result from elementCount ends the call here.
    const long long n = elementCount(L, 4);
    if (n < 0) return 0;
    if (n == 0) {
        // Indices from the bound index buffer; without one the null pointer would be client memory.
        if (boundBuffer(GL_ELEMENT_ARRAY_BUFFER_BINDING) != 0) glDrawElements(mode, count, type, nullptr);
        return 0;
    }
    // count indices are read out of n entries: count 6 with n = 4 raises the argument error at
    // position 4.
    if (count > n) return argumentError(L, "glDrawElements", 4, "n of at least count");
    // The element type follows the enum: GLubyte, GLushort, or otherwise GLuint, the only case the
    // earlier check leaves.
    if (type == GL_UNSIGNED_BYTE)
        drawIndexed<GLubyte>(L, mode, count, type, n);
    else if (type == GL_UNSIGNED_SHORT)
        drawIndexed<GLushort>(L, mode, count, type, n);
    else
        drawIndexed<GLuint>(L, mode, count, type, n);
    return 0;
}

// The create entries in this run come from GL_GEN_ONE. One name is generated into a GLuint that
// starts at 0 and is then pushed, so a call that writes nothing yields 0.
GL_VOID(enable, glEnable, "u", U(1))
GL_VOID(enableVertexAttribArray, glEnableVertexAttribArray, "u", U(1))
GL_VOID(finish, glFinish, "")
GL_VOID(flush, glFlush, "")
GL_VOID(framebufferRenderbuffer, glFramebufferRenderbuffer, "uuuu", U(1), U(2), U(3), U(4))
GL_VOID(framebufferTexture2D, glFramebufferTexture2D, "uuuui", U(1), U(2), U(3), U(4), I(5))
GL_VOID(frontFace, glFrontFace, "u", U(1))
GL_GEN_ONE(createBuffer, glGenBuffers, "")
GL_GEN_ONE(createFramebuffer, glGenFramebuffers, "u")
GL_GEN_ONE(createRenderbuffer, glGenRenderbuffers, "u")
GL_GEN_ONE(createTexture, glGenTextures, "")
GL_VOID(generateMipmap, glGenerateMipmap, "u", U(1))

// ---- queries ------------------------------------------------------------------------------------------

template <bool Attribute>
int getActive(lua_State* L) {
    // One template serves both queries; Attribute picks the function name, the max-length enum and
    // the call at compile time.
    const char* fn = Attribute ? "glGetActiveAttrib" : "glGetActiveUniform";
    const auto args = checkArgs(L, fn, "uu");
    if (Attribute)
        require(L, glGetActiveAttrib, fn);
    else
        require(L, glGetActiveUniform, fn);
    require(L, glGetProgramiv, "glGetProgramiv");
    const GLuint program = U(1), index = U(2);
    GLint length = 0;
    // The longest active name sets the buffer size. If the query leaves length at 0 or below, the
    // buffer gets one byte.
    glGetProgramiv(program, Attribute ? GL_ACTIVE_ATTRIBUTE_MAX_LENGTH : GL_ACTIVE_UNIFORM_MAX_LENGTH,
                   &length);
    std::vector<GLchar> name(static_cast<size_t>(length > 0 ? length : 1), '\0');
    // -1 marks size and type as unset. If the call writes nothing, Lua receives -1 and 4294967295.
    GLint size = -1;
    GLenum type = static_cast<GLenum>(-1);
    if (Attribute)
        glGetActiveAttrib(program, index, static_cast<GLsizei>(name.size()), nullptr, &size, &type,
                          name.data());
    else
        glGetActiveUniform(program, index, static_cast<GLsizei>(name.size()), nullptr, &size, &type,
                           name.data());
    // Forcing the last byte to zero keeps lua_pushstring inside the buffer even when the driver
    // fills it completely.
    name.back() = '\0';
    // There are three results, in order: size, type, name.
    lua_pushnumber(L, size);
    lua_pushnumber(L, type);
    lua_pushstring(L, name.data());
    return 3;
}

int getAttachedShaders(lua_State* L) {
    const auto args = checkArgs(L, "glGetAttachedShaders", "u");
    require(L, glGetAttachedShaders, "glGetAttachedShaders");
    require(L, glGetProgramiv, "glGetProgramiv");
    const GLuint program = U(1);
    GLint k = 0;
    // GL_ATTACHED_SHADERS sizes the array. A count of 0 or below gives an empty array and skips
    // the second call.
    glGetProgramiv(program, GL_ATTACHED_SHADERS, &k);
    std::vector<GLuint> names(static_cast<size_t>(k > 0 ? k : 0), 0);
    GLsizei returned = 0;
    if (!names.empty())
        glGetAttachedShaders(program, static_cast<GLsizei>(names.size()), &returned, names.data());
    // All k slots are pushed. They start at 0, so any slot the driver leaves unwritten comes back
    // as 0.
    pushArray(L, names.data(), names.size());
    return 1;
}

// Location queries push a GLint, so an unknown name's -1 arrives as -1.
GL_RESULT(getAttribLocation, glGetAttribLocation, "us", pushNumber, U(1), S(2))
GL_RESULT(getError, glGetError, "", pushNumber)

// Logs and sources: the length first, then the text into a buffer of that length.
template <int Kind>
int getText(lua_State* L) {
    // Kind indexes these names: 0 is the program info log, 1 the shader info log and 2 the shader
    // source. The name is what checkArgs and require report.
    static const char* const names[] = {"glGetProgramInfoLog", "glGetShaderInfoLog", "glGetShaderSource"};
    const char* fn = names[Kind];
    const auto args = checkArgs(L, fn, "u");
    // Only the length query's function is required here; each text function is required in its own
    // branch below.
    require(L, Kind == 0 ? glGetProgramiv : glGetShaderiv, Kind == 0 ? "glGetProgramiv" : "glGetShaderiv");
    const GLuint object = U(1);
    GLint length = 0;
    if (Kind == 0)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, Kind == 1 ? GL_INFO_LOG_LENGTH : GL_SHADER_SOURCE_LENGTH, &length);
    // A length of 0 still gives a one-byte buffer, so an empty log or source comes back as the
    // empty string.
    std::vector<GLchar> text(static_cast<size_t>(length > 0 ? length : 1), '\0');
    const GLsizei size = static_cast<GLsizei>(text.size());
    if (Kind == 0) {
        require(L, glGetProgramInfoLog, fn);
        glGetProgramInfoLog(object, size, nullptr, text.data());
    } else if (Kind == 1) {
        require(L, glGetShaderInfoLog, fn);
        glGetShaderInfoLog(object, size, nullptr, text.data());
    } else {
        require(L, glGetShaderSource, fn);
        glGetShaderSource(object, size, nullptr, text.data());
    }
    // This terminates the text for the same reason as in getActive.
    text.back() = '\0';
    lua_pushstring(L, text.data());
    return 1;
}

// Queries that may write several values get room for 16; the first is the result.
#define GL_FIRST_OF_16(entry, fn, Type)            \
    int entry(lua_State* L) {                      \
        const auto args = checkArgs(L, #fn, "uu"); \
        require(L, fn, #fn);                       \
        Type values[16] = {0};                     \
        fn(U(1), U(2), values);                    \
        lua_pushnumber(L, values[0]);              \
        return 1;                                  \
    }

// getProgramParameter and getShaderParameter read GLint, and getTexParameter reads GLfloat. Each
// pushes only values[0], which stays 0 when the query writes nothing.
GL_FIRST_OF_16(getProgramParameter, glGetProgramiv, GLint)
GL_FIRST_OF_16(getShaderParameter, glGetShaderiv, GLint)
GL_FIRST_OF_16(getTexParameter, glGetTexParameterfv, GLfloat)

GL_RESULT(getUniformLocation, glGetUniformLocation, "us", pushNumber, U(1), S(2))

// The number of values of a uniform type and whether they are floats; 0 for types read otherwise.
int uniformValues(GLenum type, bool* isFloat) {
    *isFloat = true;
    // Matrices count every entry: a mat2 is 4 values, a mat3 9 and a mat4 16, the largest case and
    // the size of getUniform's buffers.
    switch (type) {
        case GL_FLOAT:
            return 1;
        case GL_FLOAT_VEC2:
            return 2;
        case GL_FLOAT_VEC3:
            return 3;
        case GL_FLOAT_VEC4:
            return 4;
        case GL_FLOAT_MAT2:
            return 4;
        case GL_FLOAT_MAT3:
            return 9;
        case GL_FLOAT_MAT4:
            return 16;
        default:
            break;
    }
    *isFloat = false;
    // isFloat has already been set to false, so the integer cases lead the caller to
    // glGetUniformiv. Any other type, including the -1 of a location that matched nothing, returns
    // 0.
    switch (type) {
        case GL_INT:
            return 1;
        case GL_INT_VEC2:
            return 2;
        case GL_INT_VEC3:
            return 3;
        case GL_INT_VEC4:
            return 4;
        default:
            return 0;
    }
}

// The uniform is found by its location (an array's elements by theirs), not by taking the location as an
// index of the active uniforms.
int getUniform(lua_State* L) {
    // Every check in this entry, and its argument error, reports under the name glGetUniformfv.
    const char* fn = "glGetUniformfv";
    const auto args = checkArgs(L, fn, "uu");
    require(L, glGetActiveUniform, fn);
    require(L, glGetUniformLocation, fn);
    const GLuint program = U(1);
    // The location comes from the unsigned slot and is cast back to a GLint for comparison.
    const GLint location = static_cast<GLint>(U(2));
    GLint count = 0, length = 0;
    // The uniform count bounds the search, and the longest name sizes each name read.
    glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
    glGetProgramiv(program, GL_ACTIVE_UNIFORM_MAX_LENGTH, &length);
    std::vector<GLchar> name(static_cast<size_t>(length > 0 ? length : 1) + 16, '\0');
    GLenum found = static_cast<GLenum>(-1);
    // The search stops at the first uniform whose location, or the location of one of its
    // elements, equals the argument.
    for (GLint i = 0; i < count && found == static_cast<GLenum>(-1); ++i) {
        GLint size = -1;
        GLenum type = static_cast<GLenum>(-1);
        glGetActiveUniform(program, static_cast<GLuint>(i), length > 0 ? length : 1, nullptr, &size, &type,
                           name.data());
        std::string base(name.data());
        // Array names arrive with a "[0]" suffix, which is stripped so element names can be
        // rebuilt. For "u[0]" of size 3 the loop tries "u[0]", "u[1]" and "u[2]".
        if (base.size() > 3 && base.compare(base.size() - 3, 3, "[0]") == 0) base.resize(base.size() - 3);
        for (GLint e = 0; e < (size > 0 ? size : 1); ++e) {
            // A uniform of size 1 is looked up by its full name.
            const std::string element = size > 1 ? base + "[" + std::to_string(e) + "]" : base;
            if (glGetUniformLocation(program, element.c_str()) == location) {
                found = type;
                break;
            }
        }
    }
    bool isFloat = true;
    const int n = uniformValues(found, &isFloat);
    // No match, or a type that uniformValues does not count, is an argument error at position 2.
    if (n == 0) return argumentError(L, fn, 2, "location of a float or integer uniform");
    if (isFloat) {
        require(L, glGetUniformfv, fn);
        // 16 slots cover the largest case, a mat4; only the first n are pushed.
        GLfloat values[16] = {0};
        glGetUniformfv(program, location, values);
        pushArray(L, values, static_cast<size_t>(n));
    } else {
        require(L, glGetUniformiv, "glGetUniformiv");
        GLint values[16] = {0};
        glGetUniformiv(program, location, values);
        pushArray(L, values, static_cast<size_t>(n));
    }
    return 1;
}

GL_VOID(hint, glHint, "uu", U(1), U(2))
GL_RESULT(isBuffer, glIsBuffer, "u", pushBool, U(1))
GL_RESULT(isEnabled, glIsEnabled, "u", pushBool, U(1))
GL_RESULT(isFramebuffer, glIsFramebuffer, "u", pushBool, U(1))
GL_RESULT(isProgram, glIsProgram, "u", pushBool, U(1))
GL_RESULT(isRenderbuffer, glIsRenderbuffer, "u", pushBool, U(1))
GL_RESULT(isShader, glIsShader, "u", pushBool, U(1))
GL_RESULT(isTexture, glIsTexture, "u", pushBool, U(1))
GL_VOID(lineWidth, glLineWidth, "f", F(1))
GL_VOID(linkProgram, glLinkProgram, "u", U(1))
GL_VOID(pixelStorei, glPixelStorei, "ui", U(1), I(2))
GL_VOID(polygonOffset, glPolygonOffset, "ff", F(1), F(2))

// ---- pixels -------------------------------------------------------------------------------------------

int readPixels(lua_State* L) {
    // The codes are x, y, width, height, format, type and the element count n at 7. No table is
    // taken: the pixels are returned.
    const char* fn = "glReadPixels";
    const auto args = checkArgs(L, fn, "iiiiuui");
    require(L, glReadPixels, fn);
    const long long n = elementCount(L, 7);
    if (n < 0) return 0;
    const GLsizei width = I(3), height = I(4);
    // A negative byte count means rectangleBytes does not know the format and type pair; the error
    // is reported at position 5.
    const long long needed = rectangleBytes(width, height, U(5), U(6), true);
    if (needed < 0) return argumentError(L, fn, 5, "a known format and type");
    // n must cover the rectangle and may exceed it. With n = 20 and 16 bytes needed, 20 numbers
    // come back and the last 4 are zero.
    if (needed > n) return argumentError(L, fn, 7, "n of at least the rectangle's bytes");
    std::vector<GLubyte> pixels(static_cast<size_t>(n), 0);
    {
        // The block closes the guard right after the read, before the Lua table is built.
        UnboundBuffer pack(GL_PIXEL_PACK_BUFFER, GL_PIXEL_PACK_BUFFER_BINDING);
        // A rectangle of 0 bytes skips the read and returns n zeros.
        if (needed > 0) glReadPixels(I(1), I(2), width, height, U(5), U(6), pixels.data());
    }
    pushArray(L, pixels.data(), pixels.size());
    return 1;
}

GL_VOID(releaseShaderCompiler, glReleaseShaderCompiler, "")
GL_VOID(renderbufferStorage, glRenderbufferStorage, "uuii", U(1), U(2), I(3), I(4))
GL_VOID(sampleCoverage, glSampleCoverage, "fz", F(1), Z(2))
GL_VOID(scissor, glScissor, "iiii", I(1), I(2), I(3), I(4))

int shaderSource(lua_State* L) {
    // The codes are the shader name, then the source string.
    const auto args = checkArgs(L, "glShaderSource", "is");
    require(L, glShaderSource, "glShaderSource");
    const GLchar* source = lua_tostring(L, 2);
    // There is one string and a null length array, so GL reads the source up to its first zero
    // byte; Lua text with an embedded zero is cut there.
    glShaderSource(static_cast<GLuint>(I(1)), 1, &source, nullptr);
    return 0;
}

GL_VOID(stencilFunc, glStencilFunc, "uiu", U(1), I(2), U(3))
GL_VOID(stencilFuncSeparate, glStencilFuncSeparate, "uuiu", U(1), U(2), I(3), U(4))
GL_VOID(stencilMask, glStencilMask, "u", U(1))
GL_VOID(stencilMaskSeparate, glStencilMaskSeparate, "uu", U(1), U(2))
GL_VOID(stencilOp, glStencilOp, "uuu", U(1), U(2), U(3))
GL_VOID(stencilOpSeparate, glStencilOpSeparate, "uuuu", U(1), U(2), U(3), U(4))

int texImage2D(lua_State* L) {
    // The codes are target, level, internal format, width, height, border, format, type, n at 9
    // and the table at 10.
    const char* fn = "glTexImage2D";
    const auto args = checkArgs(L, fn, "uiiiiiuuut");
    require(L, glTexImage2D, fn);
    // n comes straight from argument 9 rather than from elementCount; any value above kMaxElements
    // ends the call quietly.
    const long long n = static_cast<long long>(U(9)) > kMaxElements ? -1 : static_cast<long long>(U(9));
    if (n < 0) return 0;
    const GLsizei width = I(4), height = I(5);
    // No pixels (n = 0) only sizes the texture; given pixels must cover the rectangle.
    if (n > 0) {
        const long long needed = rectangleBytes(width, height, U(7), U(8), false);
        if (needed < 0) return argumentError(L, fn, 7, "a known format and type");
        if (needed > n) return argumentError(L, fn, 9, "n of at least the rectangle's bytes");
    }
    std::vector<GLubyte> pixels;
    // With n = 0 nothing is read, and the null pointer below only sizes the texture.
    readArray(L, 10, n, &pixels);
    UnboundBuffer unpack(GL_PIXEL_UNPACK_BUFFER, GL_PIXEL_UNPACK_BUFFER_BINDING);
    glTexImage2D(U(1), I(2), I(3), width, height, I(6), U(7), U(8), pixels.empty() ? nullptr : pixels.data());
    return 0;
}

GL_VOID(texParameterf, glTexParameterf, "uuf", U(1), U(2), F(3))
GL_VOID(texParameteri, glTexParameteri, "uui", U(1), U(2), I(3))

// Writes n zero bytes into the rectangle and returns them.
int texSubImage2D(lua_State* L) {
    // The codes are target, level, x offset, y offset, width, height, format, type and n; no table
    // is taken.
    const char* fn = "glTexSubImage2D";
    const auto args = checkArgs(L, fn, "uiiiiiuuu");
    require(L, glTexSubImage2D, fn);
    // n is read as in texImage2D.
    const long long n = static_cast<long long>(U(9)) > kMaxElements ? -1 : static_cast<long long>(U(9));
    if (n < 0) return 0;
    const GLsizei width = I(5), height = I(6);
    // Unlike texImage2D, n = 0 is checked too: a rectangle that needs bytes raises at position 9
    // when n is 0.
    const long long needed = rectangleBytes(width, height, U(7), U(8), false);
    if (needed < 0) return argumentError(L, fn, 7, "a known format and type");
    if (needed > n) return argumentError(L, fn, 9, "n of at least the rectangle's bytes");
    std::vector<GLubyte> pixels(static_cast<size_t>(n), 0);
    {
        // The guard's block closes before pushArray, as in readPixels.
        UnboundBuffer unpack(GL_PIXEL_UNPACK_BUFFER, GL_PIXEL_UNPACK_BUFFER_BINDING);
        if (needed > 0) glTexSubImage2D(U(1), I(2), I(3), I(4), width, height, U(7), U(8), pixels.data());
    }
    // Lua gets back the n bytes that were uploaded, all of them zero.
    pushArray(L, pixels.data(), pixels.size());
    return 1;
}

// ---- uniforms -----------------------------------------------------------------------------------------

GL_VOID(uniform1f, glUniform1f, "if", I(1), F(2))
GL_VOID(uniform1i, glUniform1i, "ii", I(1), I(2))
GL_VOID(uniform2f, glUniform2f, "iff", I(1), F(2), F(3))
GL_VOID(uniform2i, glUniform2i, "iii", I(1), I(2), I(3))
GL_VOID(uniform3f, glUniform3f, "ifff", I(1), F(2), F(3), F(4))
GL_VOID(uniform3i, glUniform3i, "iiii", I(1), I(2), I(3), I(4))
GL_VOID(uniform4f, glUniform4f, "iffff", I(1), F(2), F(3), F(4), F(5))
GL_VOID(uniform4i, glUniform4i, "iiiii", I(1), I(2), I(3), I(4), I(5))

// count vectors of N values from a buffer of n: count × N must not exceed n.
template <class T, int N>
int uniformArray(lua_State* L, const char* fn, void (*call)(GLint, GLsizei, const T*)) {
    // The codes are location, count, element count n at 3 and the table at 4.
    const auto args = checkArgs(L, fn, "iiit");
    require(L, call, fn);
    const long long n = elementCount(L, 3);
    if (n < 0) return 0;
    const GLsizei count = I(2);
    // Example for uniform3fv: count 2 needs 6 values, so n = 5 raises at position 3. n = 8 passes,
    // and GL reads only the first 6.
    if (static_cast<long long>(count) * N > n)
        return argumentError(L, fn, 3, "n of at least count x components");
    std::vector<T> values;
    readArray(L, 4, n, &values);
    call(I(1), count, values.empty() ? nullptr : values.data());
    return 0;
}

// Each entry hands its function's name and pointer to uniformArray, with the element type and the
// vector width.
#define GL_UNIFORM_ARRAY(entry, fn, T, N)      \
    int entry(lua_State* L) {                  \
        return uniformArray<T, N>(L, #fn, fn); \
    }

GL_UNIFORM_ARRAY(uniform1fv, glUniform1fv, GLfloat, 1)
GL_UNIFORM_ARRAY(uniform1iv, glUniform1iv, GLint, 1)
GL_UNIFORM_ARRAY(uniform2fv, glUniform2fv, GLfloat, 2)
GL_UNIFORM_ARRAY(uniform2iv, glUniform2iv, GLint, 2)
GL_UNIFORM_ARRAY(uniform3fv, glUniform3fv, GLfloat, 3)
GL_UNIFORM_ARRAY(uniform3iv, glUniform3iv, GLint, 3)
GL_UNIFORM_ARRAY(uniform4fv, glUniform4fv, GLfloat, 4)
GL_UNIFORM_ARRAY(uniform4iv, glUniform4iv, GLint, 4)

// One N × N matrix from a buffer of n values.
template <int N>
int uniformMatrix(lua_State* L, const char* fn, const char (&codes)[5],
                  void (*call)(GLint, GLsizei, GLboolean, const GLfloat*)) {
    // codes is four letters plus the terminator. Letter 2 is 'B', a Lua boolean, for the 4 × 4
    // form, and 'z', a number read as a flag, for the others.
    const auto args = checkArgs(L, fn, codes);
    require(L, call, fn);
    const long long n = elementCount(L, 3);
    if (n < 0) return 0;
    // N × N values are needed: a 3 × 3 matrix with n = 8 raises at position 3.
    if (N * N > n) return argumentError(L, fn, 3, "n of at least the matrix's values");
    const GLboolean transpose = codes[1] == 'B' ? B(2) : Z(2);
    std::vector<GLfloat> values;
    readArray(L, 4, n, &values);
    // Exactly one matrix is uploaded; values past N × N are read but not used.
    call(I(1), 1, transpose, values.data());
    return 0;
}

int uniformMatrix2fv(lua_State* L) {
    return uniformMatrix<2>(L, "glUniformMatrix2fv", "izit", glUniformMatrix2fv);
}
int uniformMatrix3fv(lua_State* L) {
    return uniformMatrix<3>(L, "glUniformMatrix3fv", "izit", glUniformMatrix3fv);
}
int uniformMatrix4fv(lua_State* L) {
    return uniformMatrix<4>(L, "glUniformMatrix4fv", "iBit", glUniformMatrix4fv);
}

GL_VOID(useProgram, glUseProgram, "u", U(1))
GL_VOID(validateProgram, glValidateProgram, "u", U(1))

// ---- vertex attributes --------------------------------------------------------------------------------

GL_VOID(vertexAttrib1f, glVertexAttrib1f, "uf", U(1), F(2))
GL_VOID(vertexAttrib2f, glVertexAttrib2f, "uff", U(1), F(2), F(3))
GL_VOID(vertexAttrib3f, glVertexAttrib3f, "ufff", U(1), F(2), F(3), F(4))
GL_VOID(vertexAttrib4f, glVertexAttrib4f, "uffff", U(1), F(2), F(3), F(4), F(5))

// N values from a buffer of n.
template <int N>
int vertexAttribArray(lua_State* L, const char* fn, void (*call)(GLuint, const GLfloat*)) {
    // The codes are the attribute index, n at 2 and the table at 3.
    const auto args = checkArgs(L, fn, "iit");
    require(L, call, fn);
    const long long n = elementCount(L, 2);
    if (n < 0) return 0;
    // vertexAttrib3fv with n = 2 raises at position 2; with n of 3 or more it passes, and GL reads
    // the first 3.
    if (N > n) return argumentError(L, fn, 2, "n of at least the attribute's components");
    std::vector<GLfloat> values;
    readArray(L, 3, n, &values);
    call(static_cast<GLuint>(I(1)), values.data());
    return 0;
}

int vertexAttrib1fv(lua_State* L) {
    return vertexAttribArray<1>(L, "glVertexAttrib1fv", glVertexAttrib1fv);
}
int vertexAttrib2fv(lua_State* L) {
    return vertexAttribArray<2>(L, "glVertexAttrib2fv", glVertexAttrib2fv);
}
int vertexAttrib3fv(lua_State* L) {
    return vertexAttribArray<3>(L, "glVertexAttrib3fv", glVertexAttrib3fv);
}
int vertexAttrib4fv(lua_State* L) {
    return vertexAttribArray<4>(L, "glVertexAttrib4fv", glVertexAttrib4fv);
}

// The offset argument is not used: the attribute starts at the bound buffer's first byte. Without a bound
// buffer that would be a null client pointer, so nothing is called.
int vertexAttribPointer(lua_State* L) {
    // The codes are index, size, type, normalized (a Lua boolean), stride and offset.
    const auto args = checkArgs(L, "glVertexAttribPointer", "uiuBiu");
    require(L, glVertexAttribPointer, "glVertexAttribPointer");
    if (boundBuffer(GL_ARRAY_BUFFER_BINDING) == 0) return 0;
    glVertexAttribPointer(U(1), I(2), U(3), B(4), I(5), nullptr);
    return 0;
}

GL_VOID(viewport, glViewport, "iiii", I(1), I(2), I(3), I(4))

int enableVertexAttribs(lua_State* L) {
    // One integer of attribute flags, passed on as 32 bits to the engine's state cache; no require
    // step comes before it.
    const auto args = checkArgs(L, "glEnableVertexAttribs", "i");
    cocos2d::GL::enableVertexAttribs(static_cast<uint32_t>(I(1)));
    return 0;
}

}  // namespace

// The keys are the Lua names, which can differ from the GL names used in messages: _getUniform
// reports as glGetUniformfv.
const luaL_Reg kGLModuleEntries[] = {
    {"getSupportedExtensions", getSupportedExtensions},
    {"activeTexture", activeTexture},
    {"_attachShader", attachShader},
    {"_bindAttribLocation", bindAttribLocation},
    {"_bindBuffer", bindBuffer},
    {"_bindFramebuffer", bindFramebuffer},
    {"_bindRenderbuffer", bindRenderbuffer},
    {"_bindTexture", bindTexture},
    {"blendColor", blendColor},
    {"blendEquation", blendEquation},
    {"blendEquationSeparate", blendEquationSeparate},
    {"blendFunc", blendFunc},
    {"blendFuncSeparate", blendFuncSeparate},
    {"bufferData", bufferData},
    {"bufferSubData", bufferSubData},
    {"checkFramebufferStatus", checkFramebufferStatus},
    {"clear", clear},
    {"clearColor", clearColor},
    {"clearDepthf", clearDepthf},
    {"clearStencil", clearStencil},
    {"colorMask", colorMask},
    {"_compileShader", compileShader},
    {"compressedTexImage2D", compressedTexImage2D},
    {"compressedTexSubImage2D", compressedTexSubImage2D},
    {"copyTexImage2D", copyTexImage2D},
    {"copyTexSubImage2D", copyTexSubImage2D},
    {"_createProgram", createProgram},
    {"_createShader", createShader},
    {"cullFace", cullFace},
    {"_deleteBuffer", deleteBuffer},
    {"_deleteFramebuffer", deleteFramebuffer},
    {"_deleteProgram", deleteProgram},
    {"_deleteRenderbuffer", deleteRenderbuffer},
    {"_deleteShader", deleteShader},
    {"_deleteTexture", deleteTexture},
    {"depthFunc", depthFunc},
    {"depthMask", depthMask},
    {"depthRangef", depthRangef},
    {"detachShader", detachShader},
    {"disable", disable},
    {"disableVertexAttribArray", disableVertexAttribArray},
    {"drawArrays", drawArrays},
    {"drawElements", drawElements},
    {"enable", enable},
    {"enableVertexAttribArray", enableVertexAttribArray},
    {"finish", finish},
    {"flush", flush},
    {"framebufferRenderbuffer", framebufferRenderbuffer},
    {"framebufferTexture2D", framebufferTexture2D},
    {"frontFace", frontFace},
    {"_createBuffer", createBuffer},
    {"_createFramebuffer", createFramebuffer},
    {"_createRenderbuffer", createRenderbuffer},
    {"_createTexture", createTexture},
    {"generateMipmap", generateMipmap},
    {"_getActiveAttrib", getActive<true>},
    {"_getActiveUniform", getActive<false>},
    {"_getAttachedShaders", getAttachedShaders},
    {"_getAttribLocation", getAttribLocation},
    {"getError", getError},
    {"_getProgramInfoLog", getText<0>},
    {"_getProgramParameter", getProgramParameter},
    {"_getShaderInfoLog", getText<1>},
    {"_getShaderSource", getText<2>},
    {"_getShaderParameter", getShaderParameter},
    {"getTexParameter", getTexParameter},
    {"_getUniformLocation", getUniformLocation},
    {"_getUniform", getUniform},
    {"hint", hint},
    {"isBuffer", isBuffer},
    {"isEnabled", isEnabled},
    {"isFramebuffer", isFramebuffer},
    {"isProgram", isProgram},
    {"isRenderbuffer", isRenderbuffer},
    {"isShader", isShader},
    {"isTexture", isTexture},
    {"lineWidth", lineWidth},
    {"_linkProgram", linkProgram},
    {"pixelStorei", pixelStorei},
    {"polygonOffset", polygonOffset},
    {"readPixels", readPixels},
    {"releaseShaderCompiler", releaseShaderCompiler},
    {"renderbufferStorage", renderbufferStorage},
    {"sampleCoverage", sampleCoverage},
    {"scissor", scissor},
    {"_shaderSource", shaderSource},
    {"stencilFunc", stencilFunc},
    {"stencilFuncSeparate", stencilFuncSeparate},
    {"stencilMask", stencilMask},
    {"stencilMaskSeparate", stencilMaskSeparate},
    {"stencilOp", stencilOp},
    {"stencilOpSeparate", stencilOpSeparate},
    {"_texImage2D", texImage2D},
    {"texParameterf", texParameterf},
    {"texParameteri", texParameteri},
    {"_texSubImage2D", texSubImage2D},
    {"uniform1f", uniform1f},
    {"uniform1fv", uniform1fv},
    {"uniform1i", uniform1i},
    {"uniform1iv", uniform1iv},
    {"uniform2f", uniform2f},
    {"uniform2fv", uniform2fv},
    {"uniform2i", uniform2i},
    {"uniform2iv", uniform2iv},
    {"uniform3f", uniform3f},
    {"uniform3fv", uniform3fv},
    {"uniform3i", uniform3i},
    {"uniform3iv", uniform3iv},
    {"uniform4f", uniform4f},
    {"uniform4fv", uniform4fv},
    {"uniform4i", uniform4i},
    {"uniform4iv", uniform4iv},
    {"uniformMatrix2fv", uniformMatrix2fv},
    {"uniformMatrix3fv", uniformMatrix3fv},
    {"uniformMatrix4fv", uniformMatrix4fv},
    {"_useProgram", useProgram},
    {"_validateProgram", validateProgram},
    {"vertexAttrib1f", vertexAttrib1f},
    {"vertexAttrib1fv", vertexAttrib1fv},
    {"vertexAttrib2f", vertexAttrib2f},
    {"vertexAttrib2fv", vertexAttrib2fv},
    {"vertexAttrib3f", vertexAttrib3f},
    {"vertexAttrib3fv", vertexAttrib3fv},
    {"vertexAttrib4f", vertexAttrib4f},
    {"vertexAttrib4fv", vertexAttrib4fv},
    {"vertexAttribPointer", vertexAttribPointer},
    {"viewport", viewport},
    {"glEnableVertexAttribs", enableVertexAttribs},
    {nullptr, nullptr},
};

// The 129 slots are the 128 entries plus the null terminator; adding or removing an entry means
// changing this count.
static_assert(sizeof(kGLModuleEntries) / sizeof(kGLModuleEntries[0]) == 129, "the gl module has 128 entries");

}  // namespace manual

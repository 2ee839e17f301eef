// The GL device: each request as the OpenGL calls that carry it out.
#include <GL/glew.h>

#include "renderer/GLDevice.h"

#include "base/Log.h"
#include "renderer/GLObjects.h"

#include <cstddef>
#include <cstring>

namespace cocos2d {

namespace {

// Position and one colour; the point size is the shader's, as OpenGL ES 2.0 has it.
const char* const kColorVertexShader = R"(
attribute vec2 a_position;
uniform mat4 u_mvp;
uniform float u_pointSize;
void main() {
    gl_Position = u_mvp * vec4(a_position, 0.0, 1.0);
    gl_PointSize = u_pointSize;
}
)";

// Every fragment gets the one u_color; drawVertices sets it on each call and blends by its alpha.
const char* const kColorFragmentShader = R"(
uniform vec4 u_color;
void main() {
    gl_FragColor = u_color;
}
)";

// Position, colour and texture coordinates per vertex; the colour multiplies the texel.
const char* const kTextureVertexShader = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_mvp;
varying vec4 v_color;
varying vec2 v_texCoord;
void main() {
    gl_Position = u_mvp * a_position;
    v_color = a_color;
    v_texCoord = a_texCoord;
}
)";

// With the 1 × 1 white texture bound when a draw names no texture, this yields the vertex colour
// alone.
const char* const kTextureFragmentShader = R"(
uniform sampler2D u_texture;
varying vec4 v_color;
varying vec2 v_texCoord;
void main() {
    gl_FragColor = v_color * texture2D(u_texture, v_texCoord);
}
)";

}  // namespace

// No GL object is made here: the programs, buffers and white texture come from ensureColorProgram
// and ensureTextureProgram on the first draw that needs them.
GLDevice::GLDevice() = default;

// Each name is deleted only when it is nonzero, that is, when it was made; like every GL call
// here, this acts on whatever context is current at destruction.
GLDevice::~GLDevice() {
    if (_colorProgram) glDeleteProgram(_colorProgram);
    if (_textureProgram) glDeleteProgram(_textureProgram);
    if (_vertexBuffer) glDeleteBuffers(1, &_vertexBuffer);
    if (_indexBuffer) glDeleteBuffers(1, &_indexBuffer);
    if (_whiteTexture) glDeleteTextures(1, &_whiteTexture);
}

// The base class's frame work runs first; then colour, depth and stencil are cleared, the colour
// to opaque black.
void GLDevice::beginFrame() {
    RenderDevice::beginFrame();
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

// Returns 0 for null pixels or a non-positive side (a 0 × 16 request gives 0), which callers take
// as no texture; applyTexParameters leaves the new texture bound to GL_TEXTURE_2D.
GLuint GLDevice::createTexture(const unsigned char* rgba, int width, int height, const TexParams& params) {
    if (!rgba || width <= 0 || height <= 0) return 0;
    GLuint name = makeRgbaTexture(rgba, width, height);
    applyTexParameters(name, params);
    return name;
}

// Zero is skipped, so a texture that failed to create can be passed back here.
void GLDevice::deleteTexture(GLuint name) {
    if (name) glDeleteTextures(1, &name);
}

// A zero field leaves that parameter as the texture already has it; the texture stays bound on the
// active unit afterwards.
void GLDevice::applyTexParameters(GLuint name, const TexParams& params) {
    if (!name) return;
    glBindTexture(GL_TEXTURE_2D, name);
    if (params.minFilter)
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(params.minFilter));
    if (params.magFilter)
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(params.magFilter));
    if (params.wrapS) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, static_cast<GLint>(params.wrapS));
    if (params.wrapT) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, static_cast<GLint>(params.wrapT));
}

// Callers here take a 0 result as failure and report the text left in errors.
GLuint GLDevice::buildProgram(const std::string& vertexSource, const std::string& fragmentSource,
                              std::string* errors) {
    // The engine's attribute slots, so programs and GL::enableVertexAttribs agree on the indices.
    return linkProgram(vertexSource, fragmentSource, {{0, "a_position"}, {1, "a_color"}, {2, "a_texCoord"}},
                       errors);
}

// Zero is skipped, matching the 0 that a failed build returns.
void GLDevice::deleteProgram(GLuint program) {
    if (program) glDeleteProgram(program);
}

// Both lists are cleared first, so a zero program yields empty lists; a null pointer skips that
// kind of query. Names longer than the 256-byte buffer come back truncated by GL, and length
// counts only the characters written.
void GLDevice::queryActive(GLuint program, std::vector<Uniform>* uniforms,
                           std::vector<VertexAttrib>* attributes) {
    if (uniforms) uniforms->clear();
    if (attributes) attributes->clear();
    if (!program) return;
    char name[256];
    GLint n = 0;
    if (uniforms) {
        glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &n);
        for (GLint i = 0; i < n; ++i) {
            Uniform u;
            GLsizei length = 0;
            glGetActiveUniform(program, static_cast<GLuint>(i), sizeof name, &length, &u.size, &u.type, name);
            u.name.assign(name, length > 0 ? static_cast<size_t>(length) : 0);
            // Arrays are reported as "name[0]"; the engine looks them up by the bare name.
            if (u.size > 1 && u.name.size() > 3 && u.name.compare(u.name.size() - 3, 3, "[0]") == 0)
                u.name.resize(u.name.size() - 3);
            // The lookup uses the buffer as GL reported it, still ending in "[0]" for arrays; that
            // is the location of the array's first element.
            u.location = glGetUniformLocation(program, name);
            uniforms->push_back(std::move(u));
        }
    }
    if (attributes) {
        glGetProgramiv(program, GL_ACTIVE_ATTRIBUTES, &n);
        for (GLint i = 0; i < n; ++i) {
            VertexAttrib a;
            GLsizei length = 0;
            glGetActiveAttrib(program, static_cast<GLuint>(i), sizeof name, &length, &a.size, &a.type, name);
            a.name.assign(name, length > 0 ? static_cast<size_t>(length) : 0);
            const GLint location = glGetAttribLocation(program, name);
            // A location of -1 (an attribute with no slot) is stored as 0, which cannot be told
            // apart from slot 0.
            a.index = location < 0 ? 0u : static_cast<GLuint>(location);
            attributes->push_back(std::move(a));
        }
    }
}

// Program 0 leaves no program in use.
void GLDevice::useProgram(GLuint program) {
    glUseProgram(program);
}

// count is a number of elements, so values holds components × count floats (3 components and a
// count of 2 read 6); any components other than 1 to 4 set nothing. The program stays current
// afterwards, since glUniform acts on the current program.
void GLDevice::setUniformFloats(GLuint program, GLint location, int components, const float* values,
                                int count) {
    if (!values || count <= 0) return;
    glUseProgram(program);
    switch (components) {
        case 1:
            glUniform1fv(location, count, values);
            break;
        case 2:
            glUniform2fv(location, count, values);
            break;
        case 3:
            glUniform3fv(location, count, values);
            break;
        case 4:
            glUniform4fv(location, count, values);
            break;
        default:
            break;
    }
}

// Same as the float case; samplers are set through here with 1 component.
void GLDevice::setUniformInts(GLuint program, GLint location, int components, const GLint* values,
                              int count) {
    if (!values || count <= 0) return;
    glUseProgram(program);
    switch (components) {
        case 1:
            glUniform1iv(location, count, values);
            break;
        case 2:
            glUniform2iv(location, count, values);
            break;
        case 3:
            glUniform3iv(location, count, values);
            break;
        case 4:
            glUniform4iv(location, count, values);
            break;
        default:
            break;
    }
}

// values holds side × side × count floats in column order, as GL_FALSE (no transpose) reads them;
// a side of 4 and a count of 1 read 16 floats.
void GLDevice::setUniformMatrices(GLuint program, GLint location, int side, const float* values, int count) {
    if (!values || count <= 0) return;
    glUseProgram(program);
    switch (side) {
        case 2:
            glUniformMatrix2fv(location, count, GL_FALSE, values);
            break;
        case 3:
            glUniformMatrix3fv(location, count, GL_FALSE, values);
            break;
        case 4:
            glUniformMatrix4fv(location, count, GL_FALSE, values);
            break;
        default:
            break;
    }
}

// Bit i switches array i: flags 0b101 turns arrays 0 and 2 on and 1 off. The loop stops at the
// context's maximum, and never past 32, because flags has 32 bits and a shift past 31 is
// undefined.
void GLDevice::setVertexAttribArrays(unsigned int flags) {
    RenderDevice::setVertexAttribArrays(flags);
    GLint max = 0;
    glGetIntegerv(GL_MAX_VERTEX_ATTRIBS, &max);
    if (max > 32) max = 32;
    for (GLint i = 0; i < max; ++i) {
        if (flags & (1u << i))
            glEnableVertexAttribArray(static_cast<GLuint>(i));
        else
            glDisableVertexAttribArray(static_cast<GLuint>(i));
    }
}

// A build failure is latched, so a broken program is neither rebuilt nor logged again on every
// draw. The uniform locations are cached for drawVertices, and the vertex buffer is shared with
// the texture program.
bool GLDevice::ensureColorProgram() {
    if (_colorProgram) return true;
    if (_colorProgramFailed) return false;
    std::string errors;
    _colorProgram = buildProgram(kColorVertexShader, kColorFragmentShader, &errors);
    if (!_colorProgram) {
        _colorProgramFailed = true;
        log("GLDevice: the drawing program does not build: %s", errors.c_str());
        return false;
    }
    _mvpLocation = glGetUniformLocation(_colorProgram, "u_mvp");
    _colorLocation = glGetUniformLocation(_colorProgram, "u_color");
    _pointSizeLocation = glGetUniformLocation(_colorProgram, "u_pointSize");
    if (!_vertexBuffer) glGenBuffers(1, &_vertexBuffer);
    return true;
}

// The sampler is pointed at unit 0 once, matching glActiveTexture(GL_TEXTURE0) in drawTriangles;
// the texture program is left current.
bool GLDevice::ensureTextureProgram() {
    if (_textureProgram) return true;
    if (_textureProgramFailed) return false;
    std::string errors;
    _textureProgram = buildProgram(kTextureVertexShader, kTextureFragmentShader, &errors);
    if (!_textureProgram) {
        _textureProgramFailed = true;
        log("GLDevice: the texture program does not build: %s", errors.c_str());
        return false;
    }
    _textureMvpLocation = glGetUniformLocation(_textureProgram, "u_mvp");
    glUseProgram(_textureProgram);
    glUniform1i(glGetUniformLocation(_textureProgram, "u_texture"), 0);
    if (!_vertexBuffer) glGenBuffers(1, &_vertexBuffer);
    glGenBuffers(1, &_indexBuffer);
    // A white texel multiplies to 1, so untextured triangles keep their vertex colour.
    const unsigned char white[4] = {255, 255, 255, 255};
    TexParams nearest;
    nearest.minFilter = nearest.magFilter = GL_NEAREST;
    nearest.wrapS = nearest.wrapT = GL_CLAMP_TO_EDGE;
    _whiteTexture = createTexture(white, 1, 1, nearest);
    return true;
}

// The count bound keeps the byte size under 0x7fffffff, so the GLsizeiptr and GLsizei casts cannot
// overflow: at 8 bytes per Vec2 that allows at most 268435455 vertices. GL_PROGRAM_POINT_SIZE is
// what lets the shader's gl_PointSize take effect on desktop GL. Blending is always source-alpha.
void GLDevice::drawVertices(PrimitiveMode mode, const Vec2* vertices, std::size_t count, const Color4F& color,
                            float pointSize, const Mat4& modelViewProjection) {
    if (!vertices || count == 0 || count > 0x7fffffff / sizeof(Vec2)) return;
    if (!ensureColorProgram()) return;
    glUseProgram(_colorProgram);
    glUniformMatrix4fv(_mvpLocation, 1, GL_FALSE, modelViewProjection.m);
    glUniform4f(_colorLocation, color.r, color.g, color.b, color.a);
    glUniform1f(_pointSizeLocation, pointSize);
    glEnable(GL_PROGRAM_POINT_SIZE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Vec2 is two packed floats.
    static_assert(sizeof(Vec2) == 2 * sizeof(float), "Vec2 must be two packed floats");
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    // The whole vertex array is uploaded again on every draw into the one shared buffer.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(Vec2)), vertices, GL_STREAM_DRAW);
    // Array 0 stays enabled after this draw.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    // The PrimitiveMode value is passed through unchanged as the GL primitive enum.
    glDrawArrays(static_cast<GLenum>(mode), 0, static_cast<GLsizei>(count));
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

// vertexCount is capped at 0xffff because the indices are 16-bit; a zero texture draws with the
// white texture.
void GLDevice::drawTriangles(const V3F_C4B_T2F* vertices, std::size_t vertexCount,
                             const unsigned short* indices, std::size_t indexCount, GLuint texture,
                             const BlendFunc& blend, const Mat4& modelViewProjection) {
    if (!vertices || vertexCount > 0xffff || !trianglesAreValid(vertexCount, indices, indexCount)) return;
    if (!ensureTextureProgram()) return;
    static_assert(sizeof(V3F_C4B_T2F) == 24, "V3F_C4B_T2F must be packed: 3 floats, 4 bytes, 2 floats");
    glUseProgram(_textureProgram);
    glUniformMatrix4fv(_textureMvpLocation, 1, GL_FALSE, modelViewProjection.m);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture ? texture : _whiteTexture);
    // BlendFunc::DISABLE turns blending off; any other value is applied as its src and dst
    // factors.
    if (blend == BlendFunc::DISABLE) {
        glDisable(GL_BLEND);
    } else {
        glEnable(GL_BLEND);
        glBlendFunc(blend.src, blend.dst);
    }
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCount * sizeof(V3F_C4B_T2F)), vertices,
                 GL_STREAM_DRAW);
    // Scripts keep their own set of enabled arrays (GL::enableVertexAttribs): the ones this draw turns on
    // go off again afterwards unless that set has them.
    const unsigned int scriptArrays = enabledAttribArrays();
    // Each vertex takes 24 bytes: the position at offset 0 (12 bytes), then 4 colour bytes, then 2
    // texture floats at their offsetof positions.
    const GLsizei stride = sizeof(V3F_C4B_T2F);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(0));
    glEnableVertexAttribArray(1);
    // GL_TRUE normalises the colour bytes from 0..255 to 0..1 before the shader sees them.
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(V3F_C4B_T2F, colors)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(V3F_C4B_T2F, texCoords)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexCount * sizeof(unsigned short)),
                 indices, GL_STREAM_DRAW);
    // The indices are read from the element buffer just filled, hence the null offset.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indexCount), GL_UNSIGNED_SHORT, nullptr);
    // The loop starts at 1, so array 0, which drawVertices also uses, stays on; with scriptArrays
    // 0b010, array 1 stays on and array 2 goes off.
    for (GLuint i = 1; i < 3; ++i)
        if (!(scriptArrays & (1u << i))) glDisableVertexAttribArray(i);
    // Unbinding both buffers keeps later calls that pass client-memory pointers from having them
    // read as offsets into these buffers.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

// Captures the test flag and the box as applyScissor expects them back.
ScissorState GLDevice::readScissor() const {
    ScissorState state;
    state.enabled = glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE;
    GLint box[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_SCISSOR_BOX, box);
    state.box.x = box[0];
    state.box.y = box[1];
    state.box.width = box[2];
    state.box.height = box[3];
    return state;
}

void GLDevice::applyScissor(const ScissorState& state) {
    // The box too when the test goes off: a state restored is the whole state that was there. Its sides are
    // never negative: a clip's are clamped, and the context reports none.
    glScissor(state.box.x, state.box.y, state.box.width, state.box.height);
    if (state.enabled)
        glEnable(GL_SCISSOR_TEST);
    else
        glDisable(GL_SCISSOR_TEST);
}

// The viewport size is written out even when false is returned. Pixels come from the default
// framebuffer with no pack buffer bound, so they land in memory; both bindings and the pack
// alignment are restored before the rows are copied.
bool GLDevice::readFrame(int* width, int* height, std::vector<unsigned char>* rgba) {
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    const int w = viewport[2], h = viewport[3];
    if (width) *width = w;
    if (height) *height = h;
    if (!rgba || w <= 0 || h <= 0) return false;
    GLint readFramebuffer = 0, packBuffer = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFramebuffer);
    glGetIntegerv(GL_PIXEL_PACK_BUFFER_BINDING, &packBuffer);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    GLint packAlignment = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &packAlignment);
    // An alignment of 1 packs the rows tightly at w × 4 bytes each.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // A width of 640 gives rows of 2560 bytes.
    const size_t row = static_cast<size_t>(w) * 4;
    std::vector<unsigned char> bottomUp(row * static_cast<size_t>(h));
    glReadPixels(viewport[0], viewport[1], w, h, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    glPixelStorei(GL_PACK_ALIGNMENT, packAlignment);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, static_cast<GLuint>(packBuffer));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readFramebuffer));
    rgba->resize(bottomUp.size());
    // GL returns rows bottom-up, so output row y takes source row h − 1 − y: with h = 3, row 0
    // comes from row 2.
    for (int y = 0; y < h; ++y)
        std::memcpy(rgba->data() + row * static_cast<size_t>(y),
                    bottomUp.data() + row * static_cast<size_t>(h - 1 - y), row);
    return true;
}

}  // namespace cocos2d

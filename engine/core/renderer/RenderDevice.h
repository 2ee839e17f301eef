// What the engine asks of the graphics driver: textures, shader programs, uniforms, attribute arrays, simple
// vertex drawing and reading the frame back. This default device has no driver: it makes no GL objects and
// keeps a record of what it was asked, which headless builds and tests read; a GL device replaces it on the
// Renderer while a context exists.
#pragma once

#include "base/Types.h"
#include "math/Mat4.h"
#include "math/Vec2.h"

#include <cstddef>
#include <string>
#include <vector>

namespace cocos2d {

// The primitive kinds the engine draws, with the values OpenGL gives them.
enum class PrimitiveMode : GLenum {
    POINTS = 0x0000,
    LINES = 0x0001,
    LINE_LOOP = 0x0002,
    LINE_STRIP = 0x0003,
    TRIANGLES = 0x0004,
    TRIANGLE_STRIP = 0x0005,
    TRIANGLE_FAN = 0x0006,
};

// A rectangle of window pixels, origin at the bottom-left corner as OpenGL has it.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The scissor test: on, drawing lands only inside `box`; the box is kept when the test is off.
struct ScissorState {
    bool enabled = false;
    PixelRect box;
};

class RenderDevice {
public:
    // One drawing request as the device received it. Triangles through the texture program have one
    // texture coordinate and one colour per vertex (indexed triangles are recorded as a plain triangle list,
    // `color` then holding the first vertex's colour); one-colour drawing has no texture coordinates.
    struct DrawRecord {
        PrimitiveMode mode = PrimitiveMode::POINTS;
        std::vector<Vec2> vertices;
        Color4F color;
        float pointSize = 1.0f;
        Mat4 modelViewProjection;
        std::vector<Tex2F> texCoords;
        std::vector<Color4B> vertexColors;
        GLuint texture = 0;
        BlendFunc blend = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    };
    // One uniform value as the device received it; `values` holds count × components numbers.
    struct UniformRecord {
        GLuint program = 0;
        GLint location = -1;
        enum class Kind { FLOAT, INT, MATRIX } kind = Kind::FLOAT;
        int components = 0;  // 1-4 for vectors, 2-4 (the side) for matrices
        int count = 0;
        std::vector<double> values;
    };

    RenderDevice();
    virtual ~RenderDevice() = default;

    // Unique per device made in this process: GL object names are only meaningful to the device that made
    // them, and a later device may hand out the same names for other objects.
    unsigned long getId() const { return _id; }

    // True when the calls reach a live OpenGL context.
    virtual bool hasContext() const { return false; }

    // The start of a frame: the drawing surface is cleared.
    virtual void beginFrame() {}
    // After the frame's commands ran: pending frame reads are served.
    virtual void endFrame() {}

    // Textures. createTexture gives 0 without a context.
    virtual GLuint createTexture(const unsigned char* rgba, int width, int height, const TexParams& params);
    virtual void deleteTexture(GLuint name);
    virtual void applyTexParameters(GLuint name, const TexParams& params);

    // Programs. buildProgram compiles and links; 0 on failure with the driver's messages in `errors`
    // (without a context: 0 and no errors). The query fills the active uniforms and attributes.
    virtual GLuint buildProgram(const std::string& vertexSource, const std::string& fragmentSource,
                                std::string* errors);
    virtual void deleteProgram(GLuint program);
    virtual void queryActive(GLuint program, std::vector<Uniform>* uniforms,
                             std::vector<VertexAttrib>* attributes);
    virtual void useProgram(GLuint program);
    // count × components values.
    virtual void setUniformFloats(GLuint program, GLint location, int components, const float* values,
                                  int count);
    virtual void setUniformInts(GLuint program, GLint location, int components, const GLint* values,
                                int count);
    // count matrices of side × side values each (side 2, 3 or 4).
    virtual void setUniformMatrices(GLuint program, GLint location, int side, const float* values, int count);

    // Turns each vertex attribute array on or off by its bit in `flags` (bit i: array i).
    virtual void setVertexAttribArrays(unsigned int flags);

    // Draws 2-D vertices in one colour through the engine's own position-and-colour program.
    virtual void drawVertices(PrimitiveMode mode, const Vec2* vertices, std::size_t count,
                              const Color4F& color, float pointSize, const Mat4& modelViewProjection);
    // Draws indexed triangles through the engine's texture program: each vertex's colour multiplies the
    // texture's texel (a white texel when `texture` is 0), blended into the frame by `blend`.
    virtual void drawTriangles(const V3F_C4B_T2F* vertices, std::size_t vertexCount,
                               const unsigned short* indices, std::size_t indexCount, GLuint texture,
                               const BlendFunc& blend, const Mat4& modelViewProjection);

    // Clipping. After pushClip, drawing lands only inside `rect` and inside every clip pushed before it and
    // not yet popped; popClip puts the scissor state back as it was right before the matching push (also a
    // state the scripts set through the gl module). dropClips pops what a frame left open.
    void pushClip(const PixelRect& rect);
    void popClip();
    void dropClips();

    // The last drawn frame as RGBA rows, top row first; false without a framebuffer.
    virtual bool readFrame(int* width, int* height, std::vector<unsigned char>* rgba);

    // The record (kept by this device only; a GL device keeps none).
    const std::vector<DrawRecord>& drawRecords() const { return _draws; }
    const std::vector<UniformRecord>& uniformRecords() const { return _uniforms; }
    unsigned int enabledAttribArrays() const { return _attribFlags; }
    void clearRecords() {
        _draws.clear();
        _uniforms.clear();
    }

protected:
    // The scissor state in force; a GL device asks the context, which scripts may have changed.
    virtual ScissorState readScissor() const { return _scissor; }
    // Puts a scissor state in force; a GL device sets it on the context instead.
    virtual void applyScissor(const ScissorState& state) { _scissor = state; }

    // Whole triangles whose indices all name one of the vertices; anything else is not drawn.
    static bool trianglesAreValid(std::size_t vertexCount, const unsigned short* indices,
                                  std::size_t indexCount);

private:
    // Only the newest requests are kept, so a long headless run does not grow without bound.
    static constexpr std::size_t kMaxRecords = 4096;

    unsigned long _id;
    std::vector<DrawRecord> _draws;
    std::vector<UniformRecord> _uniforms;
    unsigned int _attribFlags = 0;
    // Each open clip: the state to restore when it is popped, and the clip in force while it is open.
    struct OpenClip {
        ScissorState previous;
        PixelRect clip;
    };
    std::vector<OpenClip> _clips;
    ScissorState _scissor;
};

}  // namespace cocos2d

// The render device on the current OpenGL context (desktop GL through GLEW, used as OpenGL ES 2.0 would be).
#pragma once

#include "renderer/RenderDevice.h"

namespace cocos2d {

// Implements RenderDevice with GL calls. The fields below are the programs, buffers and texture
// the device itself creates, and the destructor deletes them. Every other piece of GL state
// belongs to the context.
class GLDevice : public RenderDevice {
public:
    // The context must be current and GLEW initialised on this thread.
    GLDevice();
    // Deletes the device's own GL objects; the context must still be current.
    ~GLDevice() override;

    // This is always true, because constructing the device already requires a current context.
    bool hasContext() const override { return true; }
    void beginFrame() override;

    GLuint createTexture(const unsigned char* rgba, int width, int height, const TexParams& params) override;
    void deleteTexture(GLuint name) override;
    void applyTexParameters(GLuint name, const TexParams& params) override;

    GLuint buildProgram(const std::string& vertexSource, const std::string& fragmentSource,
                        std::string* errors) override;
    void deleteProgram(GLuint program) override;
    void queryActive(GLuint program, std::vector<Uniform>* uniforms,
                     std::vector<VertexAttrib>* attributes) override;
    void useProgram(GLuint program) override;
    void setUniformFloats(GLuint program, GLint location, int components, const float* values,
                          int count) override;
    void setUniformInts(GLuint program, GLint location, int components, const GLint* values,
                        int count) override;
    void setUniformMatrices(GLuint program, GLint location, int side, const float* values,
                            int count) override;

    void setVertexAttribArrays(unsigned int flags) override;

    // The colour, point size and matrix passed here line up with the three uniform locations kept
    // for the colour program.
    void drawVertices(PrimitiveMode mode, const Vec2* vertices, std::size_t count, const Color4F& color,
                      float pointSize, const Mat4& modelViewProjection) override;
    // The texture and matrix line up with the texture program's fields. _whiteTexture is what an
    // untextured draw samples.
    void drawTriangles(const V3F_C4B_T2F* vertices, std::size_t vertexCount, const unsigned short* indices,
                       std::size_t indexCount, GLuint texture, const BlendFunc& blend,
                       const Mat4& modelViewProjection) override;

    bool readFrame(int* width, int* height, std::vector<unsigned char>* rgba) override;

protected:
    ScissorState readScissor() const override;
    void applyScissor(const ScissorState& state) override;

private:
    bool ensureColorProgram();
    bool ensureTextureProgram();

    // A program name of 0 is GL's "no program", and -1 is the location GL reports for a name that
    // is not an active uniform. These are the starting values of the colour program and its
    // locations.
    GLuint _colorProgram = 0;
    GLint _mvpLocation = -1;
    GLint _colorLocation = -1;
    GLint _pointSizeLocation = -1;
    // A name of 0 is GL's "no buffer", so this buffer reads as not created until a GL name is
    // stored here.
    GLuint _vertexBuffer = 0;
    bool _colorProgramFailed = false;
    // These follow the same conventions as the colour program: 0 means no program and -1 means no
    // location.
    GLuint _textureProgram = 0;
    GLint _textureMvpLocation = -1;
    GLuint _whiteTexture = 0;  // what an untextured draw samples
    GLuint _indexBuffer = 0;
    bool _textureProgramFailed = false;
};

}  // namespace cocos2d

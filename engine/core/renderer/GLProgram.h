// GLProgram: a vertex and a fragment shader linked into one GL program, with its active uniforms and
// attributes. With a GL context it compiles and links for real; without one it builds nothing and hands
// uniform values to the device's record.
#pragma once

#include "base/Ref.h"
#include "base/Types.h"

#include <string>
#include <unordered_map>

namespace cocos2d {

class GLProgramState;

class GLProgram : public Ref {
public:
    // The attribute slots every program of the engine binds its standard attributes to.
    enum { VERTEX_ATTRIB_POSITION = 0, VERTEX_ATTRIB_COLOR = 1, VERTEX_ATTRIB_TEX_COORD = 2 };
    static constexpr const char* ATTRIBUTE_NAME_POSITION = "a_position";
    static constexpr const char* ATTRIBUTE_NAME_COLOR = "a_color";
    static constexpr const char* ATTRIBUTE_NAME_TEX_COORD = "a_texCoord";

    // Autoreleased; null when the program does not build (or, without a context, when a file is missing).
    static GLProgram* createWithByteArrays(const char* vertexSource, const char* fragmentSource);
    static GLProgram* createWithFilenames(const std::string& vertexFile, const std::string& fragmentFile);

    GLProgram();
    ~GLProgram() override;

    // Compiles and links; false with the driver's messages logged when either shader does not compile or the
    // program does not link. Without a context nothing is built and the call succeeds.
    bool initWithByteArrays(const char* vertexSource, const char* fragmentSource);
    // The same with the sources read from files (through the file search list); a missing file is false.
    bool initWithFilenames(const std::string& vertexFile, const std::string& fragmentFile);
    // Linking happens in init; kept for callers that link explicitly. True when a GL program exists.
    bool link() { return _program != 0; }
    void use();

    // The GL program name; 0 without a built program.
    GLuint getProgram() const { return _program; }

    void setUniformLocationWith1f(GLint location, GLfloat f1);
    void setUniformLocationWith2f(GLint location, GLfloat f1, GLfloat f2);
    void setUniformLocationWith3f(GLint location, GLfloat f1, GLfloat f2, GLfloat f3);
    void setUniformLocationWith4f(GLint location, GLfloat f1, GLfloat f2, GLfloat f3, GLfloat f4);
    // `count` vectors (or matrices) read from `values`, which holds count × components numbers.
    void setUniformLocationWith2iv(GLint location, GLint* ints, unsigned int numberOfArrays);
    void setUniformLocationWith3iv(GLint location, GLint* ints, unsigned int numberOfArrays);
    void setUniformLocationWith4iv(GLint location, GLint* ints, unsigned int numberOfArrays);
    void setUniformLocationWithMatrix2fv(GLint location, const GLfloat* matrixArray,
                                         unsigned int numberOfMatrices);
    void setUniformLocationWithMatrix3fv(GLint location, const GLfloat* matrixArray,
                                         unsigned int numberOfMatrices);
    void setUniformLocationWithMatrix4fv(GLint location, const GLfloat* matrixArray,
                                         unsigned int numberOfMatrices);

    // The active uniform or attribute of that name; null when the program has none (always without a
    // context).
    Uniform* getUniform(const std::string& name);
    VertexAttrib* getVertexAttrib(const std::string& name);
    GLint getUniformLocation(const std::string& name);

    // The program's one state object, made on first use (GLProgramState::getOrCreateWithGLProgram).
    GLProgramState* getProgramState();

private:
    void releaseProgram();
    void setFloats(GLint location, int components, const GLfloat* values, unsigned int count);
    void setInts(GLint location, int components, const GLint* values, unsigned int count);
    void setMatrices(GLint location, int side, const GLfloat* values, unsigned int count);

    GLuint _program = 0;
    unsigned long _deviceId = 0;  // the device that built _program
    std::unordered_map<std::string, Uniform> _uniforms;
    std::unordered_map<std::string, VertexAttrib> _attributes;
    GLProgramState* _state = nullptr;  // retained
};

}  // namespace cocos2d

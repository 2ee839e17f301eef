// GL objects made from data on the current context: a program from two shader sources, a texture from pixels.
#pragma once

#include <GL/glew.h>

#include <initializer_list>
#include <string>

namespace cocos2d {

// A vertex attribute bound to a fixed index before the link.
struct AttributeSlot {
    GLuint index;
    const char* name;
};

// Compiles both shaders and links them with the attributes at their slots. 0 when a shader does not compile
// or the program does not link; the driver's messages then go to *errors (when given), each after "vertex
// shader: ", "fragment shader: " or "link: ", one a line. The shaders are deleted either way.
GLuint linkProgram(const std::string& vertexSource, const std::string& fragmentSource,
                   std::initializer_list<AttributeSlot> attributes, std::string* errors = nullptr);

// A new 2D texture holding the RGBA pixels (rows packed without padding), left bound; 0 when none is made.
GLuint makeRgbaTexture(const unsigned char* rgba, int width, int height);

}  // namespace cocos2d

// Compiling and linking shader programs, and uploading RGBA textures.
#include "renderer/GLObjects.h"

namespace cocos2d {

namespace {

// Asks GL for the log length, fills a buffer of that size, keeps only the characters GL reports
// writing, then trims the tail. Any length of 0 or less returns an empty string without a second
// call.
std::string infoLog(GLuint object, bool program) {
    GLint length = 0;
    if (program)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    if (length <= 0) return std::string();
    std::string text(static_cast<size_t>(length), '\0');
    GLsizei written = 0;
    if (program)
        glGetProgramInfoLog(object, length, &written, &text[0]);
    else
        glGetShaderInfoLog(object, length, &written, &text[0]);
    // The reported length counts a terminating NUL, and the written count leaves it out. For
    // example, a length of 12 with 11 written keeps 11 characters. A written count of 0 or less
    // keeps nothing.
    text.resize(written > 0 ? static_cast<size_t>(written) : 0);
    // Trailing newlines and NULs are stripped so that joined messages gain no blank lines.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\0'))
        text.pop_back();
    return text;
}

// A newline is added only between messages, so the first message has no leading separator.
void addMessage(std::string& messages, const char* what, const std::string& log) {
    if (!messages.empty()) messages += "\n";
    messages += what + log;
}

// Returns 0 in two cases. If glCreateShader fails, no message is added. If compilation fails, the
// driver's log is appended and the shader is deleted.
GLuint compile(GLenum type, const std::string& source, std::string& messages) {
    GLuint shader = glCreateShader(type);
    if (!shader) return 0;
    const GLchar* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    addMessage(messages,
               type == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ", infoLog(shader, false));
    glDeleteShader(shader);
    return 0;
}

}  // namespace

GLuint linkProgram(const std::string& vertexSource, const std::string& fragmentSource,
                   std::initializer_list<AttributeSlot> attributes, std::string* errors) {
    std::string messages;
    GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, messages);
    // The fragment shader is compiled even when the vertex shader failed, so errors from both
    // shaders come back in one call.
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource, messages);
    GLuint program = 0;
    if (vs && fs) {
        program = glCreateProgram();
        glAttachShader(program, vs);
        glAttachShader(program, fs);
        // Attribute bindings take effect only at link time, so they must come before
        // glLinkProgram.
        for (const AttributeSlot& slot : attributes)
            glBindAttribLocation(program, slot.index, slot.name);
        glLinkProgram(program);
        GLint ok = GL_FALSE;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        if (ok != GL_TRUE) {
            addMessage(messages, "link: ", infoLog(program, true));
            glDeleteProgram(program);
            program = 0;
        }
    }
    // A shader that is still attached to a linked program can be deleted; GL frees it together
    // with the program.
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    // *errors is always overwritten. It stays empty on success, and also when glCreateShader
    // failed, because that path adds no message.
    if (errors) *errors = messages;
    return program;
}

GLuint makeRgbaTexture(const unsigned char* rgba, int width, int height) {
    GLuint name = 0;
    glGenTextures(1, &name);
    if (!name) return 0;
    glBindTexture(GL_TEXTURE_2D, name);
    // This changes context-wide unpack state and leaves it at 1 for later uploads.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Only level 0 is defined here; no filter or wrap parameters are set.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return name;
}

}  // namespace cocos2d

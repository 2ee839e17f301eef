// GLProgramState: what a program draws with besides its code; here the vertex attribute pointers scripts set.
#pragma once

#include "base/Ref.h"
#include "base/Types.h"

#include <string>
#include <unordered_map>

namespace cocos2d {

class GLProgram;

class GLProgramState : public Ref {
public:
    struct AttribPointer {
        GLint size = 0;
        GLenum type = 0;
        GLboolean normalized = 0;
        GLsizei stride = 0;
        const void* pointer = nullptr;
    };

    // The program's state object (one per program); null for a null program.
    static GLProgramState* getOrCreateWithGLProgram(GLProgram* program);

    // The program is not retained: it owns this state.
    explicit GLProgramState(GLProgram* program) : _program(program) {}

    GLProgram* getGLProgram() const { return _program; }
    void setVertexAttribPointer(const std::string& name, GLint size, GLenum type, GLboolean normalized,
                                GLsizei stride, void* pointer);
    // The pointer set for an attribute; null when none was set.
    const AttribPointer* getVertexAttribPointer(const std::string& name) const;

private:
    GLProgram* _program;
    std::unordered_map<std::string, AttribPointer> _pointers;
};

}  // namespace cocos2d

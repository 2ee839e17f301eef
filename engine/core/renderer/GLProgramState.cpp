// GLProgramState: the attribute pointers of a program.
#include "renderer/GLProgramState.h"

#include "renderer/GLProgram.h"

namespace cocos2d {

// Defers to the program, which makes its state once, so repeated calls give the same object.
GLProgramState* GLProgramState::getOrCreateWithGLProgram(GLProgram* program) {
    return program ? program->getProgramState() : nullptr;
}

void GLProgramState::setVertexAttribPointer(const std::string& name, GLint size, GLenum type,
                                            GLboolean normalized, GLsizei stride, void* pointer) {
    // Setting the same name again replaces the entry; only the pointer is kept, not the data it
    // points to.
    _pointers[name] = AttribPointer{size, type, normalized, stride, pointer};
}

const GLProgramState::AttribPointer* GLProgramState::getVertexAttribPointer(const std::string& name) const {
    auto it = _pointers.find(name);
    return it == _pointers.end() ? nullptr : &it->second;
}

}  // namespace cocos2d

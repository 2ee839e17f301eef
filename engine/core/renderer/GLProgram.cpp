// GLProgram: building through the Renderer's device, uniform values, the active-name tables.
#include "renderer/GLProgram.h"

#include "base/Autoreleased.h"
#include "base/Director.h"
#include "base/Log.h"
#include "platform/FileUtils.h"
#include "renderer/GLProgramState.h"
#include "renderer/RenderDevice.h"
#include "renderer/Renderer.h"

#include <limits>

namespace cocos2d {

namespace {
// Looked up on every call, so the Renderer's current device is used.
RenderDevice* device() {
    return Director::getInstance()->getRenderer()->getDevice();
}

// Counts past what GL's signed count takes are cut: GL would refuse them anyway.
int glCount(unsigned int count) {
    // For example, 3000000000 becomes 2147483647.
    return count > static_cast<unsigned int>(std::numeric_limits<int>::max())
               ? std::numeric_limits<int>::max()
               : static_cast<int>(count);
}
}  // namespace

GLProgram* GLProgram::createWithByteArrays(const char* vertexSource, const char* fragmentSource) {
    // Accepted when init succeeds and either a GL program exists or there is no context, in which
    // case init builds nothing on purpose.
    return autoreleasedIfInit(new GLProgram(), [&](GLProgram* program) {
        return program->initWithByteArrays(vertexSource, fragmentSource) &&
               (program->_program || !device()->hasContext());
    });
}

GLProgram* GLProgram::createWithFilenames(const std::string& vertexFile, const std::string& fragmentFile) {
    // The member function and its arguments are passed on, so init runs on the new object.
    return autoreleasedIfInit(new GLProgram(), &GLProgram::initWithFilenames, vertexFile, fragmentFile);
}

GLProgram::GLProgram() = default;

GLProgram::~GLProgram() {
    // Releases the state object kept since getProgramState made it.
    if (_state) _state->release();
    releaseProgram();
}

void GLProgram::releaseProgram() {
    // A program is deleted only through the device that built it; a program left from another
    // device is just forgotten. The name tables are cleared so no stale locations outlive the
    // program.
    if (_program && device()->getId() == _deviceId) device()->deleteProgram(_program);
    _program = 0;
    _uniforms.clear();
    _attributes.clear();
}

bool GLProgram::initWithByteArrays(const char* vertexSource, const char* fragmentSource) {
    // Frees any earlier program first, so initialising again does not leave the old one behind.
    releaseProgram();
    RenderDevice* d = device();
    // Without a context the program stays 0 and both tables stay empty, yet the call succeeds.
    if (!d->hasContext()) return true;
    std::string errors;
    // A null source is passed as an empty string.
    _program =
        d->buildProgram(vertexSource ? vertexSource : "", fragmentSource ? fragmentSource : "", &errors);
    // Recorded even when the build fails; with _program at 0, releaseProgram deletes nothing.
    _deviceId = d->getId();
    if (!_program) {
        log("GLProgram: the shaders do not build: %s", errors.c_str());
        return false;
    }
    std::vector<Uniform> uniforms;
    std::vector<VertexAttrib> attributes;
    d->queryActive(_program, &uniforms, &attributes);
    // Indexed by name; if a name appears twice, the later entry wins.
    for (Uniform& u : uniforms)
        _uniforms[u.name] = u;
    for (VertexAttrib& a : attributes)
        _attributes[a.name] = a;
    return true;
}

bool GLProgram::initWithFilenames(const std::string& vertexFile, const std::string& fragmentFile) {
    FileUtils* files = FileUtils::getInstance();
    const std::string vertexPath = files->fullPathForFilename(vertexFile);
    const std::string fragmentPath = files->fullPathForFilename(fragmentFile);
    if (vertexPath.empty() || fragmentPath.empty()) {
        // Names the vertex file when both are missing.
        log("GLProgram: no shader file \"%s\"", (vertexPath.empty() ? vertexFile : fragmentFile).c_str());
        return false;
    }
    // The strings returned by getStringFromFile live until the end of this full expression, so
    // both c_str pointers stay valid throughout initWithByteArrays.
    return initWithByteArrays(files->getStringFromFile(vertexPath).c_str(),
                              files->getStringFromFile(fragmentPath).c_str());
}

void GLProgram::use() {
    device()->useProgram(_program);
}

void GLProgram::setFloats(GLint location, int components, const GLfloat* values, unsigned int count) {
    // The program name goes with every upload, so the device can tell which program a value was
    // meant for.
    device()->setUniformFloats(_program, location, components, values, glCount(count));
}

void GLProgram::setInts(GLint location, int components, const GLint* values, unsigned int count) {
    device()->setUniformInts(_program, location, components, values, glCount(count));
}

void GLProgram::setMatrices(GLint location, int side, const GLfloat* values, unsigned int count) {
    device()->setUniformMatrices(_program, location, side, values, glCount(count));
}

void GLProgram::setUniformLocationWith1f(GLint location, GLfloat f1) {
    setFloats(location, 1, &f1, 1);
}

void GLProgram::setUniformLocationWith2f(GLint location, GLfloat f1, GLfloat f2) {
    const GLfloat v[] = {f1, f2};
    // One vector of two components.
    setFloats(location, 2, v, 1);
}

void GLProgram::setUniformLocationWith3f(GLint location, GLfloat f1, GLfloat f2, GLfloat f3) {
    const GLfloat v[] = {f1, f2, f3};
    setFloats(location, 3, v, 1);
}

void GLProgram::setUniformLocationWith4f(GLint location, GLfloat f1, GLfloat f2, GLfloat f3, GLfloat f4) {
    const GLfloat v[] = {f1, f2, f3, f4};
    setFloats(location, 4, v, 1);
}

void GLProgram::setUniformLocationWith2iv(GLint location, GLint* ints, unsigned int numberOfArrays) {
    // Reads 2 × numberOfArrays ints from the array.
    setInts(location, 2, ints, numberOfArrays);
}

void GLProgram::setUniformLocationWith3iv(GLint location, GLint* ints, unsigned int numberOfArrays) {
    setInts(location, 3, ints, numberOfArrays);
}

void GLProgram::setUniformLocationWith4iv(GLint location, GLint* ints, unsigned int numberOfArrays) {
    setInts(location, 4, ints, numberOfArrays);
}

void GLProgram::setUniformLocationWithMatrix2fv(GLint location, const GLfloat* m, unsigned int n) {
    setMatrices(location, 2, m, n);
}

void GLProgram::setUniformLocationWithMatrix3fv(GLint location, const GLfloat* m, unsigned int n) {
    setMatrices(location, 3, m, n);
}

void GLProgram::setUniformLocationWithMatrix4fv(GLint location, const GLfloat* m, unsigned int n) {
    // Each matrix takes side × side floats, 16 here.
    setMatrices(location, 4, m, n);
}

Uniform* GLProgram::getUniform(const std::string& name) {
    auto it = _uniforms.find(name);
    // The pointer points into the table. releaseProgram and a new init clear the table and destroy
    // what it points to.
    return it == _uniforms.end() ? nullptr : &it->second;
}

VertexAttrib* GLProgram::getVertexAttrib(const std::string& name) {
    auto it = _attributes.find(name);
    return it == _attributes.end() ? nullptr : &it->second;
}

GLint GLProgram::getUniformLocation(const std::string& name) {
    Uniform* u = getUniform(name);
    // -1 when the name is not active; GL ignores uploads to location -1.
    return u ? u->location : -1;
}

GLProgramState* GLProgram::getProgramState() {
    // Made on first call; every later call returns the same object until the destructor releases
    // it.
    if (!_state) _state = new GLProgramState(this);
    return _state;
}

}  // namespace cocos2d

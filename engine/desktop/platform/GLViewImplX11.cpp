// The X11 window id of the GL view.
#include <GL/glew.h>

#include "platform/GLViewImpl.h"

#include <GLFW/glfw3.h>

// GLFW's native-access header would pull in the X11 and XRandR headers (and their macros) for this one call;
// an X `Window` is an unsigned long.
extern "C" unsigned long glfwGetX11Window(GLFWwindow* window);

namespace cocos2d {

unsigned long GLViewImpl::getX11Window() const {
    return getGLFWWindow() ? glfwGetX11Window(getGLFWWindow()) : 0UL;
}

}  // namespace cocos2d

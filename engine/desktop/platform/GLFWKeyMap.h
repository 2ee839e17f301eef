// Maps GLFW key numbers to the engine's key codes.
#pragma once

#include "base/KeyCode.h"

namespace cocos2d {
namespace detail {
// KEY_NONE for keys the engine has no code for.
KeyCode keyCodeFromGLFW(int glfwKey);
}  // namespace detail
}  // namespace cocos2d

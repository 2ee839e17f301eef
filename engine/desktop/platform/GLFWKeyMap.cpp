// Maps GLFW key numbers to the engine's key codes: one table, looked up once into a dense array.
#include "platform/GLFWKeyMap.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <array>

namespace cocos2d {
namespace detail {

namespace {
// One pairing of a GLFW key number with the engine's key code.
struct KeyRow {
    int glfw;
    KeyCode code;
};

// Each GLFW key appears only once, so the order of the rows does not matter. Several keys share a
// code. Keypad digits give the main-row digits, KP_DECIMAL gives KEY_PERIOD, KP_EQUAL gives
// KEY_EQUAL, and both super keys give KEY_HYPER, so listeners cannot tell these keys apart. Keys
// not listed here map to KEY_NONE.
const KeyRow kKeyRows[] = {
    {GLFW_KEY_SPACE, KeyCode::KEY_SPACE},
    {GLFW_KEY_APOSTROPHE, KeyCode::KEY_APOSTROPHE},
    {GLFW_KEY_COMMA, KeyCode::KEY_COMMA},
    {GLFW_KEY_MINUS, KeyCode::KEY_MINUS},
    {GLFW_KEY_PERIOD, KeyCode::KEY_PERIOD},
    {GLFW_KEY_SLASH, KeyCode::KEY_SLASH},
    {GLFW_KEY_0, KeyCode::KEY_0},
    {GLFW_KEY_1, KeyCode::KEY_1},
    {GLFW_KEY_2, KeyCode::KEY_2},
    {GLFW_KEY_3, KeyCode::KEY_3},
    {GLFW_KEY_4, KeyCode::KEY_4},
    {GLFW_KEY_5, KeyCode::KEY_5},
    {GLFW_KEY_6, KeyCode::KEY_6},
    {GLFW_KEY_7, KeyCode::KEY_7},
    {GLFW_KEY_8, KeyCode::KEY_8},
    {GLFW_KEY_9, KeyCode::KEY_9},
    {GLFW_KEY_SEMICOLON, KeyCode::KEY_SEMICOLON},
    {GLFW_KEY_EQUAL, KeyCode::KEY_EQUAL},
    {GLFW_KEY_A, KeyCode::KEY_A},
    {GLFW_KEY_B, KeyCode::KEY_B},
    {GLFW_KEY_C, KeyCode::KEY_C},
    {GLFW_KEY_D, KeyCode::KEY_D},
    {GLFW_KEY_E, KeyCode::KEY_E},
    {GLFW_KEY_F, KeyCode::KEY_F},
    {GLFW_KEY_G, KeyCode::KEY_G},
    {GLFW_KEY_H, KeyCode::KEY_H},
    {GLFW_KEY_I, KeyCode::KEY_I},
    {GLFW_KEY_J, KeyCode::KEY_J},
    {GLFW_KEY_K, KeyCode::KEY_K},
    {GLFW_KEY_L, KeyCode::KEY_L},
    {GLFW_KEY_M, KeyCode::KEY_M},
    {GLFW_KEY_N, KeyCode::KEY_N},
    {GLFW_KEY_O, KeyCode::KEY_O},
    {GLFW_KEY_P, KeyCode::KEY_P},
    {GLFW_KEY_Q, KeyCode::KEY_Q},
    {GLFW_KEY_R, KeyCode::KEY_R},
    {GLFW_KEY_S, KeyCode::KEY_S},
    {GLFW_KEY_T, KeyCode::KEY_T},
    {GLFW_KEY_U, KeyCode::KEY_U},
    {GLFW_KEY_V, KeyCode::KEY_V},
    {GLFW_KEY_W, KeyCode::KEY_W},
    {GLFW_KEY_X, KeyCode::KEY_X},
    {GLFW_KEY_Y, KeyCode::KEY_Y},
    {GLFW_KEY_Z, KeyCode::KEY_Z},
    {GLFW_KEY_LEFT_BRACKET, KeyCode::KEY_LEFT_BRACKET},
    {GLFW_KEY_BACKSLASH, KeyCode::KEY_BACK_SLASH},
    {GLFW_KEY_RIGHT_BRACKET, KeyCode::KEY_RIGHT_BRACKET},
    {GLFW_KEY_GRAVE_ACCENT, KeyCode::KEY_GRAVE},
    {GLFW_KEY_ESCAPE, KeyCode::KEY_ESCAPE},
    {GLFW_KEY_ENTER, KeyCode::KEY_ENTER},
    {GLFW_KEY_TAB, KeyCode::KEY_TAB},
    {GLFW_KEY_BACKSPACE, KeyCode::KEY_BACKSPACE},
    {GLFW_KEY_INSERT, KeyCode::KEY_INSERT},
    {GLFW_KEY_DELETE, KeyCode::KEY_DELETE},
    {GLFW_KEY_RIGHT, KeyCode::KEY_RIGHT_ARROW},
    {GLFW_KEY_LEFT, KeyCode::KEY_LEFT_ARROW},
    {GLFW_KEY_DOWN, KeyCode::KEY_DOWN_ARROW},
    {GLFW_KEY_UP, KeyCode::KEY_UP_ARROW},
    {GLFW_KEY_PAGE_UP, KeyCode::KEY_PG_UP},
    {GLFW_KEY_PAGE_DOWN, KeyCode::KEY_PG_DOWN},
    {GLFW_KEY_HOME, KeyCode::KEY_HOME},
    {GLFW_KEY_END, KeyCode::KEY_END},
    {GLFW_KEY_CAPS_LOCK, KeyCode::KEY_CAPS_LOCK},
    {GLFW_KEY_SCROLL_LOCK, KeyCode::KEY_SCROLL_LOCK},
    {GLFW_KEY_NUM_LOCK, KeyCode::KEY_NUM_LOCK},
    {GLFW_KEY_PRINT_SCREEN, KeyCode::KEY_PRINT},
    {GLFW_KEY_PAUSE, KeyCode::KEY_PAUSE},
    {GLFW_KEY_F1, KeyCode::KEY_F1},
    {GLFW_KEY_F2, KeyCode::KEY_F2},
    {GLFW_KEY_F3, KeyCode::KEY_F3},
    {GLFW_KEY_F4, KeyCode::KEY_F4},
    {GLFW_KEY_F5, KeyCode::KEY_F5},
    {GLFW_KEY_F6, KeyCode::KEY_F6},
    {GLFW_KEY_F7, KeyCode::KEY_F7},
    {GLFW_KEY_F8, KeyCode::KEY_F8},
    {GLFW_KEY_F9, KeyCode::KEY_F9},
    {GLFW_KEY_F10, KeyCode::KEY_F10},
    {GLFW_KEY_F11, KeyCode::KEY_F11},
    {GLFW_KEY_F12, KeyCode::KEY_F12},
    {GLFW_KEY_KP_0, KeyCode::KEY_0},
    {GLFW_KEY_KP_1, KeyCode::KEY_1},
    {GLFW_KEY_KP_2, KeyCode::KEY_2},
    {GLFW_KEY_KP_3, KeyCode::KEY_3},
    {GLFW_KEY_KP_4, KeyCode::KEY_4},
    {GLFW_KEY_KP_5, KeyCode::KEY_5},
    {GLFW_KEY_KP_6, KeyCode::KEY_6},
    {GLFW_KEY_KP_7, KeyCode::KEY_7},
    {GLFW_KEY_KP_8, KeyCode::KEY_8},
    {GLFW_KEY_KP_9, KeyCode::KEY_9},
    {GLFW_KEY_KP_DECIMAL, KeyCode::KEY_PERIOD},
    {GLFW_KEY_KP_DIVIDE, KeyCode::KEY_KP_DIVIDE},
    {GLFW_KEY_KP_MULTIPLY, KeyCode::KEY_KP_MULTIPLY},
    {GLFW_KEY_KP_SUBTRACT, KeyCode::KEY_KP_MINUS},
    {GLFW_KEY_KP_ADD, KeyCode::KEY_KP_PLUS},
    {GLFW_KEY_KP_ENTER, KeyCode::KEY_KP_ENTER},
    {GLFW_KEY_KP_EQUAL, KeyCode::KEY_EQUAL},
    {GLFW_KEY_LEFT_SHIFT, KeyCode::KEY_LEFT_SHIFT},
    {GLFW_KEY_LEFT_CONTROL, KeyCode::KEY_LEFT_CTRL},
    {GLFW_KEY_LEFT_ALT, KeyCode::KEY_LEFT_ALT},
    {GLFW_KEY_LEFT_SUPER, KeyCode::KEY_HYPER},
    {GLFW_KEY_RIGHT_SHIFT, KeyCode::KEY_RIGHT_SHIFT},
    {GLFW_KEY_RIGHT_CONTROL, KeyCode::KEY_RIGHT_CTRL},
    {GLFW_KEY_RIGHT_ALT, KeyCode::KEY_RIGHT_ALT},
    {GLFW_KEY_RIGHT_SUPER, KeyCode::KEY_HYPER},
    {GLFW_KEY_MENU, KeyCode::KEY_MENU},
};

using KeyArray = std::array<KeyCode, GLFW_KEY_LAST + 1>;

// Starts with every slot at KEY_NONE, then writes each row at its GLFW number. Each row's number
// must lie in 0..GLFW_KEY_LAST, which the array size of GLFW_KEY_LAST + 1 admits.
KeyArray buildKeyArray() {
    KeyArray keys;
    keys.fill(KeyCode::KEY_NONE);
    for (const KeyRow& row : kKeyRows)
        keys[static_cast<size_t>(row.glfw)] = row.code;
    return keys;
}
}  // namespace

// The array is built once, on the first call, as a function-local static, and every call after
// that is a single index.
KeyCode keyCodeFromGLFW(int glfwKey) {
    static const KeyArray keys = buildKeyArray();
    // Out-of-range numbers give KEY_NONE, including GLFW_KEY_UNKNOWN (-1). For example,
    // GLFW_KEY_KP_5 and GLFW_KEY_5 both give KEY_5.
    if (glfwKey < 0 || glfwKey > GLFW_KEY_LAST) return KeyCode::KEY_NONE;
    return keys[static_cast<size_t>(glfwKey)];
}

}  // namespace detail
}  // namespace cocos2d

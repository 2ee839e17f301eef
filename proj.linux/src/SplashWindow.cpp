// The splash window on GLFW: its pictures as textures, the bar drawn from pieces of them, and its life.
#include <GL/glew.h>

#include "SplashWindow.h"

#include "base/Director.h"
#include "base/Log.h"
#include "base/Scheduler.h"
#include "platform/GLViewImpl.h"
#include "platform/Image.h"
#include "platform/ProgramPath.h"
#include "renderer/GLObjects.h"

#include <GLFW/glfw3.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

// GLFW's native-access header needs the XRandR headers; these two entries are all that is used.
extern "C" Display* glfwGetX11Display(void);
extern "C" Window glfwGetX11Window(GLFWwindow* window);

#include <algorithm>

namespace {

constexpr const char* kBackgroundFile = "loadbk.png";
constexpr const char* kProgressFile = "loadpro.png";
constexpr const char* kWindowTitle = "Loading_...";

// The one splash that SetProgress, AddProgress and onClose act on; each new CShowLoad takes this
// place, and its destructor clears it only while it still holds it.
CShowLoad* g_splash = nullptr;
// Tells a deferred removal whether the splash it was meant for is still the current one.
unsigned g_splashGeneration = 0;
// The percent is kept for the whole process, across splashes. SetProgress stores it unchecked,
// AddProgress caps it at 100, and drawBar scales it to the bar's width.
int g_percent = 0;

// Marks the window as a splash screen, so desktops give it no task-bar entry and no decorations.
void markAsSplash(GLFWwindow* window) {
    Display* display = glfwGetX11Display();
    const Window x11 = glfwGetX11Window(window);
    // Nothing is changed when GLFW gives no X display or no X window for it.
    if (!display || !x11) return;
    Atom type = XInternAtom(display, "_NET_WM_WINDOW_TYPE", False);
    Atom splash = XInternAtom(display, "_NET_WM_WINDOW_TYPE_SPLASH", False);
    XChangeProperty(display, x11, type, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&splash), 1);
}

unsigned int makeTexture(const cocos2d::Image& image) {
    const GLuint texture = cocos2d::makeRgbaTexture(image.getData(), image.getWidth(), image.getHeight());
    // Nearest filtering and edge clamping: the pictures are drawn at their own pixel size, and a
    // piece cut at a picture's edge takes no texels from the opposite side.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

// Positions in window pixels (y down) and texture coordinates; the picture's colours as they are.
const char* const kVertexShader = R"(#version 120
attribute vec2 position;
attribute vec2 texCoord;
uniform vec2 viewSize;
varying vec2 uv;
void main() {
    uv = texCoord;
    gl_Position = vec4(position.x / viewSize.x * 2.0 - 1.0, 1.0 - position.y / viewSize.y * 2.0, 0.0, 1.0);
}
)";
const char* const kFragmentShader = R"(#version 120
uniform sampler2D picture;
varying vec2 uv;
void main() {
    gl_FragColor = texture2D(picture, uv);
}
)";

// The program that draws the pictures; 0 when the driver refuses it.
GLuint makeProgram() {
    // Attribute locations 0 and 1 are fixed here because drawImage feeds its vertex arrays by
    // those indices.
    return cocos2d::linkProgram(kVertexShader, kFragmentShader, {{0, "position"}, {1, "texCoord"}});
}

// Drawing happens on the splash's own context; the engine's stays current for everyone else.
class ContextSwitch {
public:
    // The previous context, even none, is made current again when the object leaves scope, so
    // every return path gives the engine its context back.
    explicit ContextSwitch(GLFWwindow* window) : _previous(glfwGetCurrentContext()) {
        glfwMakeContextCurrent(window);
    }
    ~ContextSwitch() { glfwMakeContextCurrent(_previous); }
    ContextSwitch(const ContextSwitch&) = delete;
    ContextSwitch& operator=(const ContextSwitch&) = delete;

private:
    GLFWwindow* _previous;
};

}  // namespace

CShowLoad::CShowLoad() {
    g_splash = this;
    // The generation changes with every splash, so a deletion queued by onClose for an older
    // splash does nothing to a newer one, even one at the same address.
    ++g_splashGeneration;
}

CShowLoad::~CShowLoad() {
    if (g_splash == this) g_splash = nullptr;
    if (_window) {
        {
            // Textures and program belong to the splash's context, so it is made current to delete
            // them, and the previous one is restored before the window goes. Zero names are
            // ignored by glDeleteTextures.
            ContextSwitch use(_window);
            glDeleteTextures(2, _textures);
            if (_program) glDeleteProgram(_program);
        }
        glfwDestroyWindow(_window);
        _window = nullptr;
    }
    // Set only once Create has taken the window system, so a splash whose Create stopped before
    // that gives back nothing it never took.
    if (_ownsWindowSystem) cocos2d::GLViewImpl::releaseWindowSystem();
}

CShowLoad* CShowLoad::current() {
    return g_splash;
}

int CShowLoad::progress() {
    return g_percent;
}

unsigned long CShowLoad::x11Window() const {
    return _window ? static_cast<unsigned long>(glfwGetX11Window(_window)) : 0;
}

bool CShowLoad::Create(const std::string& givenFolder) {
    // A second call on a splash that already has a window does nothing and succeeds.
    if (_window) return true;
    std::string folder = givenFolder.empty() ? cocos2d::programFolder() : givenFolder;
    if (!folder.empty() && folder.back() != '/') folder += '/';
    if (!_background.Load(folder + kBackgroundFile) || !_progressImage.Load(folder + kProgressFile))
        return false;
    const int width = _background.bitmap()->getWidth();
    const int height = _background.bitmap()->getHeight();

    // From here on the destructor gives the window system back, even when a later step of Create
    // fails.
    if (!cocos2d::GLViewImpl::acquireWindowSystem()) {
        cocos2d::log("splash window: no window system");
        return false;
    }
    _ownsWindowSystem = true;
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_DECORATED, GLFW_FALSE);
    glfwWindowHint(GLFW_FLOATING, GLFW_TRUE);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_FALSE);
    glfwWindowHint(GLFW_FOCUSED, GLFW_FALSE);
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    GLFWwindow* previous = glfwGetCurrentContext();
    _window = glfwCreateWindow(width, height, kWindowTitle, nullptr, nullptr);
    // The hints are reset at once so later windows do not inherit the splash's borderless,
    // floating, hidden state.
    glfwDefaultWindowHints();
    if (!_window) {
        glfwMakeContextCurrent(previous);
        cocos2d::log("splash window: a %d x %d window cannot be made", width, height);
        return false;
    }
    glfwSetWindowUserPointer(_window, this);
    glfwSetWindowCloseCallback(_window, &CShowLoad::onClose);
    glfwSetWindowRefreshCallback(_window, &CShowLoad::onRefresh);
    markAsSplash(_window);

    // Centred on the screen; a picture larger than the screen starts at its corner.
    if (GLFWmonitor* monitor = glfwGetPrimaryMonitor())
        if (const GLFWvidmode* mode = glfwGetVideoMode(monitor))
            glfwSetWindowPos(_window, std::max(0, (mode->width - width) / 2),
                             std::max(0, (mode->height - height) / 2));
    bool drawable = false;
    {
        ContextSwitch use(_window);
        // The same entry points serve every context; they are looked up in case no view did it yet.
        glewExperimental = GL_TRUE;
        // When GLEW cannot load the entry points nothing is made and drawable stays false.
        // Textures are made even if the program fails, but only the program decides drawable.
        if (glewInit() == GLEW_OK) {
            _program = makeProgram();
            _textures[0] = makeTexture(*_background.bitmap());
            _textures[1] = makeTexture(*_progressImage.bitmap());
            drawable = _program != 0;
        }
    }
    glfwMakeContextCurrent(previous);
    // The hidden window and whatever was made stay until the destructor frees them.
    if (!drawable) {
        cocos2d::log("splash window: the GL driver cannot draw its pictures");
        return false;
    }
    glfwShowWindow(_window);
    paint();
    return true;
}

void CShowLoad::SetProgress(int percent) {
    g_percent = percent;
    if (g_splash && g_splash->_window) g_splash->paint();
}

void CShowLoad::AddProgress(int delta) {
    g_percent = std::min(100, g_percent + delta);
    if (g_splash && g_splash->_window) g_splash->paint();
}

void CShowLoad::drawImage(unsigned int texture, const CGdiPlusBitmapResource& image, int dstX, int dstY,
                          int srcX, int srcY, int width, int height) const {
    const int imageWidth = image.bitmap()->getWidth();
    const int imageHeight = image.bitmap()->getHeight();
    // Only the part of the source rectangle inside the picture is drawn, at the same place it would have.
    const int left = std::max(srcX, 0), top = std::max(srcY, 0);
    // Example: srcX -5, width 20 on a 10-wide picture gives left 0 and right 10, drawn from dstX +
    // 5, where that column would have landed.
    const int right = std::min(srcX + width, imageWidth), bottom = std::min(srcY + height, imageHeight);
    if (right <= left || bottom <= top) return;
    const float x0 = static_cast<float>(dstX + left - srcX), y0 = static_cast<float>(dstY + top - srcY);
    const float x1 = x0 + static_cast<float>(right - left), y1 = y0 + static_cast<float>(bottom - top);
    const float s0 = static_cast<float>(left) / imageWidth, t0 = static_cast<float>(top) / imageHeight;
    const float s1 = static_cast<float>(right) / imageWidth, t1 = static_cast<float>(bottom) / imageHeight;
    // Four corners in fan order (top-left, top-right, bottom-right, bottom-left), each as x, y, s,
    // t, read from client memory because paint unbinds the array buffer.
    const GLfloat vertices[] = {x0, y0, s0, t0, x1, y0, s1, t0, x1, y1, s1, t1, x0, y1, s0, t1};
    glBindTexture(GL_TEXTURE_2D, texture);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(GLfloat), vertices);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(GLfloat), vertices + 2);
    glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
}

void CShowLoad::drawBar() const {
    // The background's bar strip is drawn first, at the window's top-left corner, under the
    // progress pieces.
    drawImage(_textures[0], _background, 0, 0, kBarSourceX, kBarSourceY, kBarWidth, kBarHeight);
    // The product is taken in long long so a large stored percent cannot overflow. Example: 50
    // percent gives 229 * 50 / 100 = 114 pixels.
    const int filled = static_cast<int>(static_cast<long long>(g_percent) * kBarWidth / 100);
    const int height = _progressImage.bitmap()->getHeight();
    drawImage(_textures[1], _progressImage, 0, 0, 0, 0, kCapWidth, height);
    // The body is cut from the right end of the progress picture and drawn after the cap. Example:
    // 114 filled gives 107; at 0 percent 10 pixels still show.
    const int body = std::max(filled - kCapWidth, kLeastBody);
    drawImage(_textures[1], _progressImage, kCapWidth, 0, _progressImage.bitmap()->getWidth() - body, 0, body,
              height);
}

void CShowLoad::paint() {
    if (!_window) return;
    ContextSwitch use(_window);
    int width = 0, height = 0;
    // The viewport and viewSize both use the framebuffer size, so the shader maps pixel positions
    // onto it.
    glfwGetFramebufferSize(_window, &width, &height);
    glViewport(0, 0, width, height);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glUseProgram(_program);
    glUniform2f(glGetUniformLocation(_program, "viewSize"), static_cast<GLfloat>(width),
                static_cast<GLfloat>(height));
    glUniform1i(glGetUniformLocation(_program, "picture"), 0);
    glActiveTexture(GL_TEXTURE0);
    // With no buffer bound, drawImage's glVertexAttribPointer calls take pointers to its local
    // arrays.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    // Alpha blending lets transparent parts of the progress picture show the background drawn
    // before it.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    drawImage(_textures[0], _background, 0, 0, 0, 0, _background.bitmap()->getWidth(),
              _background.bitmap()->getHeight());
    drawBar();
    glfwSwapBuffers(_window);
    glFinish();
}

void CShowLoad::onRefresh(GLFWwindow* window) {
    // The user pointer set in Create brings the callback back to its splash, which repaints
    // whenever the window system asks.
    if (auto* splash = static_cast<CShowLoad*>(glfwGetWindowUserPointer(window))) splash->paint();
}

void CShowLoad::onClose(GLFWwindow* window) {
    auto* splash = static_cast<CShowLoad*>(glfwGetWindowUserPointer(window));
    // A close for a splash that is no longer current is ignored.
    if (!splash || splash != g_splash) return;
    glfwHideWindow(window);
    // A window cannot be destroyed inside its own callback; the next frame deletes the splash.
    const unsigned generation = g_splashGeneration;
    // The generation is copied now; the queued function deletes only if no other splash has been
    // made meanwhile.
    cocos2d::Director::getInstance()->getScheduler()->performFunctionInCocosThread([generation] {
        if (g_splash && g_splashGeneration == generation) delete g_splash;
    });
}

// The GL view in a GLFW window on X11.
#include <GL/glew.h>  // before GLFW, which would otherwise pull in the system GL header first

#include "platform/GLViewImpl.h"

#include "base/Autoreleased.h"
#include "base/Director.h"
#include "base/EventDispatcher.h"
#include "base/EventKeyboard.h"
#include "base/EventMouse.h"
#include "base/StringUtils.h"
#include "platform/Application.h"
#include "platform/GLFWKeyMap.h"
#include "platform/IMEDelegate.h"
#include "platform/PngEncoder.h"
#include "platform/X11ClipboardImage.h"
#include "renderer/GLDevice.h"
#include "renderer/Renderer.h"

#include <GLFW/glfw3.h>

#include <atomic>
#include <cmath>
#include <cstdio>

namespace cocos2d {

namespace {
// Windows alive; GLFW is initialised with the first and terminated after the last. Read by posting threads.
std::atomic<int> s_liveWindows{0};

// Prints the GLFW error to stderr, with a null description printed as empty.
void onGLFWError(int code, const char* description) {
    std::fprintf(stderr, "GLFW error %d: %s\n", code, description ? description : "");
}

// Only the first acquire initialises GLFW. The error callback is installed before glfwInit, so
// failures during initialisation are reported too. The count rises only when initialisation
// succeeds.
bool acquireGLFW() {
    if (s_liveWindows == 0) {
        glfwSetErrorCallback(onGLFWError);
        if (glfwInit() != GLFW_TRUE) return false;
    }
    ++s_liveWindows;
    return true;
}

void releaseGLFW() {
    // The count is checked first, so an unmatched release cannot drive it below zero. The release
    // that brings it to zero terminates GLFW.
    if (s_liveWindows > 0 && --s_liveWindows == 0) glfwTerminate();
}

// Larger windows than common GL limits allow cannot be drawn, and the X protocol cannot even express sizes
// past 32767; such a request (a mistyped command-line size) is refused rather than truncated.
constexpr float kMaxWindowSide = 16384.0f;

// Each side must lie in the closed range 1..16384. For example, 960x640 at zoom 2 gives 1920x1280
// and passes, while 0 or 20000 is refused.
bool fitsWindow(float width, float height) {
    return width >= 1.0f && height >= 1.0f && width <= kMaxWindowSide && height <= kMaxWindowSide;
}

// The pointer is set in initWithRect and cleared to null in the destructor, so callbacks that
// arrive after teardown find null and do nothing.
GLViewImpl* viewOf(GLFWwindow* window) {
    return static_cast<GLViewImpl*>(glfwGetWindowUserPointer(window));
}

void dispatchToEngine(Event* event) {
    if (EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher())
        dispatcher->dispatchEvent(event);
}

}  // namespace

// GLFW calls plain functions; these forward to the view that owns the window.
struct GLViewImplCallbacks {
    static void cursorPos(GLFWwindow* w, double x, double y) {
        if (auto* v = viewOf(w)) v->onMouseMove(x, y);
    }
    static void mouseButton(GLFWwindow* w, int button, int action, int /*mods*/) {
        if (auto* v = viewOf(w)) v->onMouseButton(button, action);
    }
    static void scroll(GLFWwindow* w, double dx, double dy) {
        if (auto* v = viewOf(w)) v->onScroll(dx, dy);
    }
    static void key(GLFWwindow* w, int key, int scancode, int action, int mods) {
        if (auto* v = viewOf(w)) v->onKey(key, scancode, action, mods);
    }
    static void character(GLFWwindow* w, unsigned int codepoint) {
        if (auto* v = viewOf(w)) v->onChar(codepoint);
    }
    static void drop(GLFWwindow* w, int count, const char** paths) {
        if (auto* v = viewOf(w)) v->onDrop(count, paths);
    }
    static void close(GLFWwindow* w) {
        if (auto* v = viewOf(w)) v->onClose();
    }
    static void iconify(GLFWwindow* w, int iconified) {
        if (auto* v = viewOf(w)) v->onIconify(iconified == GLFW_TRUE);
    }
    static void framebufferSize(GLFWwindow* w, int width, int height) {
        if (auto* v = viewOf(w)) v->onFramebufferSize(width, height);
    }
};

GLViewImpl* GLViewImpl::createWithRect(const std::string& viewName, const Rect& rect, float frameZoomFactor,
                                       bool resizable) {
    return autoreleasedIfInit(new GLViewImpl(), &GLViewImpl::initWithRect, viewName, rect, frameZoomFactor,
                              resizable);
}

GLViewImpl* GLViewImpl::create(const std::string& viewName) {
    // A 960x640 window at zoom 1, not resizable.
    return createWithRect(viewName, Rect(0.0f, 0.0f, 960.0f, 640.0f), 1.0f, false);
}

bool GLViewImpl::initWithRect(const std::string& viewName, const Rect& rect, float frameZoomFactor,
                              bool resizable) {
    // A zoom of zero or less counts as 1.
    const float zoom = frameZoomFactor > 0.0f ? frameZoomFactor : 1.0f;
    // The check runs before GLFW is acquired, so a refused size leaves the window count untouched.
    if (!fitsWindow(rect.size.width * zoom, rect.size.height * zoom)) {
        std::fprintf(stderr, "GLViewImpl: cannot make a window of %g x %g pixels\n", rect.size.width * zoom,
                     rect.size.height * zoom);
        return false;
    }
    if (!acquireGLFW()) return false;
    // Set as soon as GLFW is acquired, so each later failure return still leaves the release to
    // the destructor.
    _glfwOwned = true;

    // The base setters are used here because there is no window yet for resizeWindowToFrame to
    // resize.
    GLView::setFrameZoomFactor(zoom);
    GLView::setFrameSize(rect.size.width, rect.size.height);

    const GLContextAttrs attrs = getGLContextAttrs();
    // Resets the hints, so hints given for an earlier window do not carry over.
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_RED_BITS, attrs.red);
    glfwWindowHint(GLFW_GREEN_BITS, attrs.green);
    glfwWindowHint(GLFW_BLUE_BITS, attrs.blue);
    glfwWindowHint(GLFW_ALPHA_BITS, attrs.alpha);
    glfwWindowHint(GLFW_DEPTH_BITS, attrs.depth);
    glfwWindowHint(GLFW_STENCIL_BITS, attrs.stencil);
    glfwWindowHint(GLFW_SAMPLES, attrs.multisamplesCount);
    // No version or profile hint: the driver's default context is the compatibility one the gl module needs.
    glfwWindowHint(GLFW_RESIZABLE, resizable ? GLFW_TRUE : GLFW_FALSE);

    // Pixel size is the frame size times the zoom, rounded. For example, 960 at zoom 1.5 gives
    // 1440.
    const int width = static_cast<int>(std::lround(_frameSize.width * _frameZoomFactor));
    const int height = static_cast<int>(std::lround(_frameSize.height * _frameZoomFactor));
    _window = glfwCreateWindow(width, height, viewName.c_str(), nullptr, nullptr);
    if (!_window) return false;

    // The context must be current before glewInit, since GLEW loads the entry points of the
    // current context. glewExperimental makes it query every entry point, not only those in the
    // extension string.
    glfwMakeContextCurrent(_window);
    glewExperimental = GL_TRUE;
    if (glewInit() != GLEW_OK) {
        // The pointer is cleared, so the destructor skips its window teardown.
        glfwDestroyWindow(_window);
        _window = nullptr;
        return false;
    }
    // Frames are paced by the application loop, not by the display.
    glfwSwapInterval(0);
    // The engine draws through this context from now on.
    auto device = std::unique_ptr<RenderDevice>(new GLDevice());
    // The device id is remembered so the destructor drops the renderer's device only while it is
    // still this one.
    _deviceId = device->getId();
    Director::getInstance()->getRenderer()->setDevice(std::move(device));

    // The user pointer is set before any callback is installed, so the first callback already
    // finds the view.
    glfwSetWindowUserPointer(_window, this);
    glfwSetCursorPosCallback(_window, &GLViewImplCallbacks::cursorPos);
    glfwSetMouseButtonCallback(_window, &GLViewImplCallbacks::mouseButton);
    glfwSetScrollCallback(_window, &GLViewImplCallbacks::scroll);
    glfwSetKeyCallback(_window, &GLViewImplCallbacks::key);
    glfwSetCharCallback(_window, &GLViewImplCallbacks::character);
    glfwSetDropCallback(_window, &GLViewImplCallbacks::drop);
    glfwSetWindowCloseCallback(_window, &GLViewImplCallbacks::close);
    glfwSetWindowIconifyCallback(_window, &GLViewImplCallbacks::iconify);
    glfwSetFramebufferSizeCallback(_window, &GLViewImplCallbacks::framebufferSize);

    int fbWidth = 0, fbHeight = 0;
    // The viewport takes the framebuffer size, which can differ from the window size given above.
    glfwGetFramebufferSize(_window, &fbWidth, &fbHeight);
    glViewport(0, 0, fbWidth, fbHeight);
    return true;
}

bool GLViewImpl::acquireWindowSystem() {
    return acquireGLFW();
}

void GLViewImpl::releaseWindowSystem() {
    releaseGLFW();
}

// Teardown order: first the filter gets Destroy while the window still exists. Then the user
// pointer is cleared, so late callbacks are ignored, and our device is dropped under its own
// context. Then the window is destroyed, the IME receiver is detached, and GLFW is released last.
GLViewImpl::~GLViewImpl() {
    if (_window) {
        NativeEvent event;
        event.kind = NativeEvent::Kind::Destroy;
        filterNativeEvent(event);
        glfwSetWindowUserPointer(_window, nullptr);
        Renderer* renderer = Director::getInstance()->getRenderer();
        if (renderer->getDevice()->getId() == _deviceId) {
            // The device's GL objects go while their context is current.
            glfwMakeContextCurrent(_window);
            renderer->setDevice(nullptr);
        }
        glfwDestroyWindow(_window);
        _window = nullptr;
    }
    if (IMEDelegate* receiver = IMEDelegate::getReceiver()) receiver->detachWithIME();
    if (_glfwOwned) releaseGLFW();
}

void GLViewImpl::end() {
    GLView::end();
    // Raising the close flag makes windowShouldClose true for the frame loop.
    if (_window) glfwSetWindowShouldClose(_window, GLFW_TRUE);
}

void GLViewImpl::swapBuffers() {
    if (_window) glfwSwapBuffers(_window);
}

void GLViewImpl::pollEvents() {
    if (_window) glfwPollEvents();
}

void GLViewImpl::waitEvents(double seconds) {
    if (!_window) return;
    // A timeout of zero or less only polls and never blocks.
    if (seconds > 0.0)
        glfwWaitEventsTimeout(seconds);
    else
        glfwPollEvents();
}

bool GLViewImpl::windowShouldClose() {
    // Also true when there is no window, so loops on a view that failed or was torn down stop.
    return _ended || !_window || glfwWindowShouldClose(_window) == GLFW_TRUE;
}

void GLViewImpl::wakeEventLoop() {
    // glfwPostEmptyEvent may be called from any thread once GLFW is initialised.
    if (s_liveWindows > 0) glfwPostEmptyEvent();
}

void GLViewImpl::setFrameSize(float width, float height) {
    GLView::setFrameSize(width, height);
    resizeWindowToFrame();
}

void GLViewImpl::setFrameZoomFactor(float zoom) {
    GLView::setFrameZoomFactor(zoom);
    resizeWindowToFrame();
}

void GLViewImpl::resizeWindowToFrame() {
    if (!_window) return;
    // An out-of-range size is ignored here, but the base setter has already stored the new frame
    // size or zoom.
    if (!fitsWindow(_frameSize.width * _frameZoomFactor, _frameSize.height * _frameZoomFactor)) return;
    const int width = static_cast<int>(std::lround(_frameSize.width * _frameZoomFactor));
    const int height = static_cast<int>(std::lround(_frameSize.height * _frameZoomFactor));
    glfwSetWindowSize(_window, width, height);
    // The viewport follows at once. onFramebufferSize sets it again from the real framebuffer when
    // GLFW reports one.
    glViewport(0, 0, width, height);
}

void GLViewImpl::onFramebufferSize(int width, int height) {
    glViewport(0, 0, width, height);
}

// Divides pixels by the zoom. For example, (200, 100) at zoom 2 gives (100, 50).
Vec2 GLViewImpl::framePointFromPixels(float x, float y) const {
    return Vec2(x / _frameZoomFactor, y / _frameZoomFactor);
}

// Removes the viewport origin, divides by the scale and flips y. For example, frame (100, 50) with
// origin (0, 0), scale 1 and visible height 640 gives (100, 590).
Vec2 GLViewImpl::designPointFromPixels(float x, float y) const {
    Vec2 frame = framePointFromPixels(x, y);
    float viewX = (frame.x - _viewPortRect.origin.x) / _scaleX;
    float viewY = (frame.y - _viewPortRect.origin.y) / _scaleY;
    return Vec2(viewX, getVisibleSize().height - viewY);
}

void GLViewImpl::onMouseMove(double x, double y) {
    _cursorKnown = true;
    NativeEvent event;
    event.kind = NativeEvent::Kind::MouseMove;
    event.x = static_cast<float>(x);
    event.y = static_cast<float>(y);
    event.button = _heldButton;
    // The raw position is stored before filtering, so button presses use the latest pointer
    // position even when the filter takes the move.
    _cursorX = event.x;
    _cursorY = event.y;
    if (filterNativeEvent(event)) return;
    // Only moves that the filter lets through update the position that onScroll uses.
    _filteredX = event.x;
    _filteredY = event.y;

    // A move becomes a touch only while a left press inside the viewport holds the capture. The
    // single touch always has id 0.
    if (_captured) {
        Vec2 frame = framePointFromPixels(event.x, event.y);
        intptr_t id = 0;
        handleTouchesMove(1, &id, &frame.x, &frame.y);
    }
    EventMouse mouse(EventMouse::MouseEventType::MOUSE_MOVE);
    Vec2 design = designPointFromPixels(event.x, event.y);
    mouse.setCursorPosition(design.x, design.y);
    // -1 when no button is held.
    mouse.setMouseButton(static_cast<EventMouse::MouseButton>(_heldButton));
    dispatchToEngine(&mouse);
}

void GLViewImpl::onMouseButton(int button, int action) {
    const bool down = action == GLFW_PRESS;
    // The pointer position is read once here, and from then on moves keep it up to date.
    if (!_cursorKnown && _window) {
        // A window that opened under a still pointer has had no move yet to learn where the pointer is.
        double x = 0.0, y = 0.0;
        glfwGetCursorPos(_window, &x, &y);
        _cursorX = static_cast<float>(x);
        _cursorY = static_cast<float>(y);
        _cursorKnown = true;
    }
    NativeEvent event;
    event.kind = down ? NativeEvent::Kind::MouseDown : NativeEvent::Kind::MouseUp;
    event.x = _cursorX;
    event.y = _cursorY;
    event.button = button;
    if (filterNativeEvent(event)) return;

    Vec2 frame = framePointFromPixels(event.x, event.y);
    intptr_t id = 0;
    if (button == GLFW_MOUSE_BUTTON_LEFT) {
        // A touch begins only on a left press inside the viewport while nothing is captured. A
        // release ends it wherever the pointer is.
        if (down && !_captured && _viewPortRect.containsPoint(frame)) {
            _captured = true;
            handleTouchesBegin(1, &id, &frame.x, &frame.y);
        } else if (!down && _captured) {
            _captured = false;
            handleTouchesEnd(1, &id, &frame.x, &frame.y);
        }
    }
    // Any release sets -1, even when another button is still held.
    _heldButton = down ? button : -1;

    EventMouse mouse(down ? EventMouse::MouseEventType::MOUSE_DOWN : EventMouse::MouseEventType::MOUSE_UP);
    Vec2 design = designPointFromPixels(event.x, event.y);
    mouse.setCursorPosition(design.x, design.y);
    mouse.setMouseButton(static_cast<EventMouse::MouseButton>(button));
    dispatchToEngine(&mouse);
}

void GLViewImpl::onScroll(double dx, double dy) {
    EventMouse mouse(EventMouse::MouseEventType::MOUSE_SCROLL);
    // Uses the last move that passed the filter, not the raw pointer position.
    Vec2 design = designPointFromPixels(_filteredX, _filteredY);
    mouse.setCursorPosition(design.x, design.y);
    // Wheel up is a negative scroll for the engine's listeners.
    mouse.setScrollData(static_cast<float>(dx), -static_cast<float>(dy));
    dispatchToEngine(&mouse);
}

void GLViewImpl::onKey(int key, int /*scancode*/, int action, int mods) {
    // A repeat counts as a press, so a held key keeps deleting or inserting below.
    const bool down = action == GLFW_PRESS || action == GLFW_REPEAT;
    const KeyCode code = detail::keyCodeFromGLFW(key);
    NativeEvent event;
    event.kind = down ? NativeEvent::Kind::KeyDown : NativeEvent::Kind::KeyUp;
    event.keyCode = static_cast<int>(code);
    event.nativeKey = key;
    event.mods = mods;
    event.repeat = action == GLFW_REPEAT;
    // Held keys are recorded whatever the filter does with the event: a modifier must not stay down.
    setKeyPressed(code, down);
    if (filterNativeEvent(event)) return;

    // Backspace reaches the text input even though GLFW's character callback does not report it.
    if (down && key == GLFW_KEY_BACKSPACE) IMEDelegate::dispatchDeleteBackward();
    // Enter ends the typing in a text field; the character callback never reports it.
    if (down && (key == GLFW_KEY_ENTER || key == GLFW_KEY_KP_ENTER)) IMEDelegate::dispatchInsertText("\n", 1);
    // Unmapped keys still reach the filter and the text input above, but they make no keyboard
    // event.
    if (code == KeyCode::KEY_NONE) return;
    EventKeyboard keyboard(code, down);
    dispatchToEngine(&keyboard);
}

void GLViewImpl::onChar(unsigned int codepoint) {
    std::string bytes;
    // The codepoint is sent to the text input as UTF-8 bytes, only when appendUTF8 reports
    // success.
    if (StringUtils::appendUTF8(static_cast<char32_t>(codepoint), bytes))
        IMEDelegate::dispatchInsertText(bytes.data(), bytes.size());
}

void GLViewImpl::onDrop(int count, const char** paths) {
    NativeEvent event;
    event.kind = NativeEvent::Kind::Drop;
    // Null entries, or a null array, are skipped. Drops go only to the filter, and its result is
    // ignored.
    for (int i = 0; i < count && paths; ++i)
        if (paths[i]) event.paths.emplace_back(paths[i]);
    filterNativeEvent(event);
}

void GLViewImpl::onClose() {
    NativeEvent event;
    event.kind = NativeEvent::Kind::CloseRequest;
    // A filter that takes the request vetoes the close by clearing the flag GLFW has just raised.
    if (filterNativeEvent(event)) glfwSetWindowShouldClose(_window, GLFW_FALSE);
}

void GLViewImpl::onIconify(bool iconified) {
    NativeEvent event;
    event.kind = iconified ? NativeEvent::Kind::Iconify : NativeEvent::Kind::Restore;
    // If the filter takes the event, the application is told nothing.
    if (filterNativeEvent(event)) return;
    Application* app = Application::getInstance();
    if (!app) return;
    if (iconified)
        app->applicationDidEnterBackground();
    else
        app->applicationWillEnterForeground();
}

// With no window, the base class keeps the text.
void GLViewImpl::setClipboardText(const std::string& text) {
    if (!_window) {
        GLView::setClipboardText(text);
        return;
    }
    glfwSetClipboardString(_window, text.c_str());
}

std::string GLViewImpl::getClipboardText() {
    if (!_window) return GLView::getClipboardText();
    const char* text = glfwGetClipboardString(_window);
    return text ? text : "";
}

bool GLViewImpl::setClipboardImage(int width, int height, const unsigned char* rgba) {
    // The base class is updated first. With a window, the image is then encoded as PNG and offered
    // on the X11 selection, and an empty encoding gives false. The offering object is made on
    // first use and kept.
    if (!GLView::setClipboardImage(width, height, rgba)) return false;
    if (!_window) return true;
    std::string png = detail::encodePngRgba(width, height, rgba);
    if (png.empty()) return false;
    if (!_clipboardImage) _clipboardImage = std::make_unique<detail::X11ClipboardImage>();
    return _clipboardImage->offer(std::move(png));
}

bool GLViewImpl::emptyClipboard() {
    if (!_window) return GLView::emptyClipboard();
    // Drops our offer before releasing the selection. A failed release returns false before the
    // base clipboard is emptied.
    _clipboardImage.reset();
    if (!detail::X11ClipboardImage::releaseSelection()) return false;
    return GLView::emptyClipboard();
}

void GLViewImpl::show() {
    if (_window) glfwShowWindow(_window);
}

void GLViewImpl::focus() {
    if (!_window) return;
    // The window is shown before it is focused, so a hidden window can take the focus.
    glfwShowWindow(_window);
    glfwFocusWindow(_window);
}

void GLViewImpl::setTitle(const std::string& titleUtf8) {
    if (_window) glfwSetWindowTitle(_window, titleUtf8.c_str());
}

// Null outputs are skipped. With no window, every output is zero.
void GLViewImpl::getWindowPosition(int* x, int* y) const {
    int px = 0, py = 0;
    if (_window) glfwGetWindowPos(_window, &px, &py);
    if (x) *x = px;
    if (y) *y = py;
}

void GLViewImpl::setWindowPosition(int x, int y) {
    if (_window) glfwSetWindowPos(_window, x, y);
}

void GLViewImpl::getWindowSize(int* width, int* height) const {
    int w = 0, h = 0;
    if (_window) glfwGetWindowSize(_window, &w, &h);
    if (width) *width = w;
    if (height) *height = h;
}

void GLViewImpl::getFrameExtents(int* left, int* top, int* right, int* bottom) const {
    int l = 0, t = 0, r = 0, b = 0;
    if (_window) glfwGetWindowFrameSize(_window, &l, &t, &r, &b);
    if (left) *left = l;
    if (top) *top = t;
    if (right) *right = r;
    if (bottom) *bottom = b;
}

void GLViewImpl::getMonitorWorkArea(int* x, int* y, int* width, int* height) const {
    int wx = 0, wy = 0, ww = 0, wh = 0;
    // GLFW is asked only while it is initialised. Otherwise, or when there is no primary monitor,
    // every output is zero.
    if (s_liveWindows > 0) {
        if (GLFWmonitor* monitor = glfwGetPrimaryMonitor())
            glfwGetMonitorWorkarea(monitor, &wx, &wy, &ww, &wh);
    }
    if (x) *x = wx;
    if (y) *y = wy;
    if (width) *width = ww;
    if (height) *height = wh;
}

}  // namespace cocos2d

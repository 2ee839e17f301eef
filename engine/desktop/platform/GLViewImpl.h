// The GL view in a GLFW window on X11: context, input, window operations for the shell, clipboard.
#pragma once

#include "platform/GLView.h"

#include <memory>
#include <string>

struct GLFWwindow;

namespace cocos2d {
namespace detail {
class X11ClipboardImage;
}

class GLViewImpl : public GLView {
public:
    // A window of rect.size × zoom pixels with the context attributes set by GLView::setGLContextAttrs;
    // null when no window or GL context could be made.
    static GLViewImpl* createWithRect(const std::string& viewName, const Rect& rect,
                                      float frameZoomFactor = 1.0f, bool resizable = false);
    // The same with a 960 × 640 frame.
    static GLViewImpl* create(const std::string& viewName);

    // For a window of the program's own beside the views (a splash): GLFW stays set up from the first
    // acquire until the last release of it and of every view. Main thread.
    static bool acquireWindowSystem();
    static void releaseWindowSystem();

    ~GLViewImpl() override;

    void end() override;
    void swapBuffers() override;
    void pollEvents() override;
    // Waits for events at most `seconds`; a posted native event or any window event ends the wait early.
    void waitEvents(double seconds);
    bool windowShouldClose() override;

    // The window follows: frame × zoom pixels.
    void setFrameSize(float width, float height) override;
    void setFrameZoomFactor(float zoom) override;

    void setClipboardText(const std::string& text) override;
    std::string getClipboardText() override;
    // Offered to other programs as "image/png" until something else takes the clipboard.
    bool setClipboardImage(int width, int height, const unsigned char* rgba) override;
    // Gives up an image this view offers and leaves the CLIPBOARD selection with no owner.
    bool emptyClipboard() override;

    // For the shell.
    void show();
    // Raises the window and gives it the input focus.
    void focus();
    void setTitle(const std::string& titleUtf8);
    void getWindowPosition(int* x, int* y) const;
    void setWindowPosition(int x, int y);
    // Window size in pixels (the frame × zoom, as the window system reports it).
    void getWindowSize(int* width, int* height) const;
    // Decoration sizes around the window's content area.
    void getFrameExtents(int* left, int* top, int* right, int* bottom) const;
    // The primary monitor's area not taken by panels.
    void getMonitorWorkArea(int* x, int* y, int* width, int* height) const;
    GLFWwindow* getGLFWWindow() const { return _window; }
    // The X11 window id (an X `Window`), 0 without a window.
    unsigned long getX11Window() const;

protected:
    GLViewImpl() = default;
    bool initWithRect(const std::string& viewName, const Rect& rect, float frameZoomFactor, bool resizable);
    void wakeEventLoop() override;

private:
    friend struct GLViewImplCallbacks;

    void resizeWindowToFrame();
    // Frame points (y down) of a cursor position in window pixels.
    Vec2 framePointFromPixels(float x, float y) const;
    // EventMouse locations are design units with y up.
    Vec2 designPointFromPixels(float x, float y) const;

    void onMouseMove(double x, double y);
    void onMouseButton(int button, int action);
    void onScroll(double dx, double dy);
    void onKey(int key, int scancode, int action, int mods);
    void onChar(unsigned int codepoint);
    void onDrop(int count, const char** paths);
    void onClose();
    void onIconify(bool iconified);
    void onFramebufferSize(int width, int height);

    GLFWwindow* _window = nullptr;
    std::unique_ptr<detail::X11ClipboardImage> _clipboardImage;
    bool _glfwOwned = false;
    unsigned long _deviceId = 0;  // the render device on this window's context
    bool _captured = false;       // left button down inside the view: touch 0 is active
    int _heldButton = -1;         // the button reported with moves
    // Last cursor position in window pixels as the window system gave it (button events start from it, so a
    // filter remaps each event once) and as the filter left it (scrolls use that).
    bool _cursorKnown = false;
    float _cursorX = 0.0f;
    float _cursorY = 0.0f;
    float _filteredX = 0.0f;
    float _filteredY = 0.0f;
};

}  // namespace cocos2d

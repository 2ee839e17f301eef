// The view the Director draws into, independent of any window system: sizes, design resolution, touches, the
// native event filter, posted private events and the clipboard slot.
#pragma once

#include "base/KeyCode.h"
#include "base/Ref.h"
#include "base/Types.h"
#include "math/Geometry.h"
#include "math/Vec2.h"

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace cocos2d {

class Touch;

// A window-system event as the shell sees it before the engine does. A filter may rewrite the mouse position
// and may swallow the event (the engine's default handling is then skipped).
struct NativeEvent {
    enum class Kind {
        Destroy,  // the window is going away
        KeyDown,  // press or repeat (see `repeat`)
        KeyUp,
        CloseRequest,  // swallowed: the window stays open
        MouseMove,
        MouseDown,
        MouseUp,
        Drop,  // files dropped on the window (`paths`, UTF-8)
        Iconify,
        Restore,
        Private,  // posted with GLView::postNativeEvent (`id`, `text`)
    };

    Kind kind = Kind::Private;

    // KeyDown / KeyUp: the engine key code (the value of EventKeyboard::KeyCode), the window system's own key
    // number and modifier bits.
    int keyCode = 0;
    int nativeKey = 0;
    int mods = 0;
    bool repeat = false;

    // Mouse*: cursor position in window pixels, y down; rewritable, the engine uses what the filter leaves.
    // button: 0 left, 1 right, 2 middle.
    float x = 0.0f;
    float y = 0.0f;
    int button = 0;

    // Drop
    std::vector<std::string> paths;

    // Private
    int id = 0;
    std::string text;
};

using NativeEventFilter = std::function<bool(NativeEvent&)>;

class GLView : public Ref {
public:
    // At most this many touches are tracked at once; further begins are ignored.
    static constexpr int kMaxTouches = 15;

    GLView();
    ~GLView() override;

    // Context attributes the next window is created with (set before creating the view).
    static void setGLContextAttrs(GLContextAttrs& attrs);
    static GLContextAttrs getGLContextAttrs();

    // Closes the view; the application loop ends after the current frame.
    virtual void end();
    virtual void swapBuffers() {}
    virtual void pollEvents() {}
    virtual bool windowShouldClose() { return _ended; }

    // Frame: the drawable area in points; the window is frame × zoom pixels.
    virtual const Size& getFrameSize() const { return _frameSize; }
    virtual void setFrameSize(float width, float height);
    virtual void setFrameZoomFactor(float zoom);
    virtual float getFrameZoomFactor() const { return _frameZoomFactor; }

    // Design resolution: the coordinate space the scene is laid out in. EXACT_FIT scales x and y separately
    // to fill the frame; FIXED_HEIGHT scales both by frame height / design height and widens the design to
    // the frame; every other policy behaves as EXACT_FIT.
    virtual void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    virtual const Size& getDesignResolutionSize() const { return _designResolutionSize; }
    ResolutionPolicy getResolutionPolicy() const { return _resolutionPolicy; }
    virtual Size getVisibleSize() const;
    virtual Vec2 getVisibleOrigin() const;
    virtual Rect getVisibleRect() const;
    // The frame area the design is drawn to, in frame points.
    const Rect& getViewPortRect() const { return _viewPortRect; }
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }

    // Touch entry points; xs, ys are frame points (y down). Touches are dispatched through the Director's
    // event dispatcher as EventTouch; ids not seen at begin are ignored by the later phases.
    virtual void handleTouchesBegin(int num, intptr_t ids[], float xs[], float ys[]);
    virtual void handleTouchesMove(int num, intptr_t ids[], float xs[], float ys[]);
    virtual void handleTouchesEnd(int num, intptr_t ids[], float xs[], float ys[]);
    virtual void handleTouchesCancel(int num, intptr_t ids[], float xs[], float ys[]);
    // Every touch currently down.
    std::vector<Touch*> getAllTouches() const;

    // Keys held down: the window layer records each press and release as it arrives (a window that loses the
    // focus releases its keys), so key handlers can ask for modifiers such as Control.
    void setKeyPressed(KeyCode code, bool pressed);
    bool isKeyPressed(KeyCode code) const { return _pressedKeys.count(code) != 0; }
    bool isControlPressed() const {
        return isKeyPressed(KeyCode::KEY_LEFT_CTRL) || isKeyPressed(KeyCode::KEY_RIGHT_CTRL);
    }

    // Installs the filter and returns the one it replaces (may be empty).
    NativeEventFilter setNativeEventFilter(NativeEventFilter filter);
    // Runs the filter on an event; true when it swallowed the event.
    bool filterNativeEvent(NativeEvent& event);
    // Any thread (the view must outlive the poster): queues a Private event for the main thread and wakes the
    // loop.
    void postNativeEvent(int id, const std::string& text);
    // Main thread, before each frame: each queued Private event goes through the filter.
    void dispatchPostedNativeEvents();

    // Text clipboard; without a window system it is a process-wide slot.
    virtual void setClipboardText(const std::string& text);
    virtual std::string getClipboardText();

    // Offers an image for other programs to paste: width × height pixels, rows top-down, 4 bytes (R, G, B, A)
    // a pixel. False on bad input (sides 1-16384, at most kMaxClipboardPixels) or when the window system
    // refuses. The last image set is also kept in a process-wide slot (the only place without a window
    // system).
    static constexpr int64_t kMaxClipboardPixels = 32 * 1024 * 1024;
    virtual bool setClipboardImage(int width, int height, const unsigned char* rgba);
    struct ClipboardImage {
        int width = 0;
        int height = 0;
        std::vector<unsigned char> rgba;
    };
    ClipboardImage getClipboardImage() const;
    // Empties the clipboard: no text and no image afterwards, for this program and others. False when the
    // window system cannot be reached (the clipboard is then left as it was).
    virtual bool emptyClipboard();

protected:
    // Interrupts a blocking wait for events; the window layer overrides it.
    virtual void wakeEventLoop() {}
    // Recomputes scales, viewport and (for FIXED_HEIGHT) the design width from the frame and design sizes.
    void updateDesignResolutionSize();

    Size _frameSize;
    float _frameZoomFactor = 1.0f;
    Size _designResolutionSize;
    // The size asked for; FIXED_HEIGHT widens _designResolutionSize from it to fit the frame.
    Size _requestedDesignSize;
    ResolutionPolicy _resolutionPolicy;
    bool _designSet = false;
    Rect _viewPortRect;
    float _scaleX = 1.0f;
    float _scaleY = 1.0f;
    bool _ended = false;

    static GLContextAttrs s_glContextAttrs;

private:
    enum class TouchPhase { Began, Moved, Ended, Cancelled };
    void handleTouches(TouchPhase phase, int num, intptr_t ids[], float xs[], float ys[]);

    // Native touch id -> tracked touch (retained while down).
    std::map<intptr_t, Touch*> _touches;

    std::set<KeyCode> _pressedKeys;
    NativeEventFilter _filter;
    std::mutex _postedMutex;
    std::vector<NativeEvent> _posted;
};

}  // namespace cocos2d

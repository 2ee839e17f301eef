// The view the Director draws into, independent of any window system.
#include "platform/GLView.h"

#include "base/Touch.h"
#include "platform/GLViewTouchDispatch.h"

#include <algorithm>
#include <utility>

namespace cocos2d {

// Shared by every view: setGLContextAttrs replaces it and getGLContextAttrs returns a copy.
GLContextAttrs GLView::s_glContextAttrs;

namespace {
// Without a window system the clipboard is a slot shared by the process.
std::string& clipboardSlot() {
    // Function-local static, built on first use and shared by every GLView in the process.
    static std::string slot;
    return slot;
}

GLView::ClipboardImage& clipboardImageSlot() {
    static GLView::ClipboardImage slot;
    return slot;
}
}  // namespace

GLView::GLView() : _resolutionPolicy(ResolutionPolicy::UNKNOWN) {}

GLView::~GLView() {
    // The map holds one reference per touch still down, the one from new in handleTouches, dropped
    // here.
    for (auto& entry : _touches)
        entry.second->release();
    _touches.clear();
}

void GLView::setGLContextAttrs(GLContextAttrs& attrs) {
    s_glContextAttrs = attrs;
}

GLContextAttrs GLView::getGLContextAttrs() {
    return s_glContextAttrs;
}

void GLView::end() {
    _ended = true;
}

void GLView::setFrameSize(float width, float height) {
    // Written as !(x > 0) so NaN is refused along with zero and negative sizes.
    if (!(width > 0.0f) || !(height > 0.0f)) return;
    _frameSize.setSize(width, height);
    if (_designSet) {
        // The scale is recomputed from the stored request, so a resize keeps the chosen policy.
        updateDesignResolutionSize();
    } else {
        // Until a design resolution is chosen, the scene is laid out in frame points.
        _designResolutionSize = _frameSize;
        _viewPortRect.setRect(0.0f, 0.0f, width, height);
    }
}

void GLView::setFrameZoomFactor(float zoom) {
    if (!(zoom > 0.0f)) return;
    _frameZoomFactor = zoom;
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (!(width > 0.0f) || !(height > 0.0f)) return;
    _designResolutionSize.setSize(width, height);
    // The request is kept apart because FIXED_HEIGHT rewrites _designResolutionSize; recomputing
    // from it keeps repeated resizes from compounding.
    _requestedDesignSize.setSize(width, height);
    _resolutionPolicy = policy;
    _designSet = true;
    updateDesignResolutionSize();
}

void GLView::updateDesignResolutionSize() {
    if (!_designSet || _frameSize.width <= 0.0f || _frameSize.height <= 0.0f) return;
    if (_resolutionPolicy == ResolutionPolicy::FIXED_HEIGHT) {
        // Height fixes one scale for both axes and the width follows the frame: frame 2400x1080,
        // request 1280x720 gives scale 1.5 and design 1600x720.
        _scaleX = _scaleY = _frameSize.height / _requestedDesignSize.height;
        _designResolutionSize.setSize(_frameSize.width / _scaleX, _requestedDesignSize.height);
    } else {
        _designResolutionSize = _requestedDesignSize;
        // Each axis scales on its own, so the picture may stretch: frame 1920x1200 with 1280x720
        // gives 1.5 and about 1.667.
        _scaleX = _frameSize.width / _designResolutionSize.width;
        _scaleY = _frameSize.height / _designResolutionSize.height;
    }
    // In both branches design size times scale equals the frame, so the viewport covers the whole
    // frame from 0,0.
    _viewPortRect.setRect(0.0f, 0.0f, _designResolutionSize.width * _scaleX,
                          _designResolutionSize.height * _scaleY);
}

Size GLView::getVisibleSize() const {
    return _designResolutionSize;
}

Vec2 GLView::getVisibleOrigin() const {
    return Vec2(0.0f, 0.0f);
}

Rect GLView::getVisibleRect() const {
    return Rect(getVisibleOrigin(), getVisibleSize());
}

void GLView::setKeyPressed(KeyCode code, bool pressed) {
    // KEY_NONE is never recorded; in a set a repeated press is stored once and releasing an
    // unpressed key does nothing.
    if (code == KeyCode::KEY_NONE) return;
    if (pressed)
        _pressedKeys.insert(code);
    else
        _pressedKeys.erase(code);
}

void GLView::handleTouchesBegin(int num, intptr_t ids[], float xs[], float ys[]) {
    handleTouches(TouchPhase::Began, num, ids, xs, ys);
}
void GLView::handleTouchesMove(int num, intptr_t ids[], float xs[], float ys[]) {
    handleTouches(TouchPhase::Moved, num, ids, xs, ys);
}
void GLView::handleTouchesEnd(int num, intptr_t ids[], float xs[], float ys[]) {
    handleTouches(TouchPhase::Ended, num, ids, xs, ys);
}
void GLView::handleTouchesCancel(int num, intptr_t ids[], float xs[], float ys[]) {
    handleTouches(TouchPhase::Cancelled, num, ids, xs, ys);
}

void GLView::handleTouches(TouchPhase phase, int num, intptr_t ids[], float xs[], float ys[]) {
    // A null array or a non-positive count drops the whole batch.
    if (num <= 0 || !ids || !xs || !ys) return;
    std::vector<Touch*> touches;
    for (int i = 0; i < num; ++i) {
        // Frame pixels to design points: with scale 1.5, x 300 becomes 200.
        float x = (xs[i] - _viewPortRect.origin.x) / _scaleX;
        float y = (ys[i] - _viewPortRect.origin.y) / _scaleY;
        auto it = _touches.find(ids[i]);
        if (phase == TouchPhase::Began) {
            // A begin for an id already down, or past kMaxTouches fingers, is dropped without an
            // event.
            if (it != _touches.end() || static_cast<int>(_touches.size()) >= kMaxTouches) continue;
            // Engine ids are the lowest free slot, so the first finger (the left button) is touch 0.
            int slot = 0;
            // Finds the smallest engine id not in use: with 0 and 2 held, the new touch gets 1.
            while (std::any_of(_touches.begin(), _touches.end(),
                               [slot](const auto& entry) { return entry.second->getID() == slot; }))
                ++slot;
            auto* touch = new Touch();
            touch->setTouchInfo(slot, x, y);
            // The map keeps the reference from new, keyed by the platform's id.
            _touches[ids[i]] = touch;
            touches.push_back(touch);
        } else {
            // Unknown ids are ignored, and an id listed twice counts once.
            if (it == _touches.end() ||
                std::find(touches.begin(), touches.end(), it->second) != touches.end())
                continue;
            it->second->setTouchInfo(it->second->getID(), x, y);
            touches.push_back(it->second);
        }
    }
    if (touches.empty()) return;

    // Ended and cancelled touches leave the tracked set before dispatch, so a listener asking for all touches
    // sees only those still down; the list keeps them alive until the dispatch returns.
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
        // Erases by every listed id, skipped ones included; an unknown id erases nothing.
        for (int i = 0; i < num; ++i)
            _touches.erase(ids[i]);
    } else {
        // Touches still down stay in the map, so each gets an extra reference for the list that
        // the shared release below drops; ended ones hand the list the map's reference.
        for (Touch* touch : touches)
            touch->retain();
    }
    detail::dispatchTouches(static_cast<int>(phase), touches);
    for (Touch* touch : touches)
        touch->release();
}

std::vector<Touch*> GLView::getAllTouches() const {
    std::vector<Touch*> all;
    all.reserve(_touches.size());
    for (const auto& entry : _touches)
        all.push_back(entry.second);
    // The map orders by platform id; the sort hands touches out by engine id.
    std::sort(all.begin(), all.end(), [](Touch* a, Touch* b) { return a->getID() < b->getID(); });
    return all;
}

NativeEventFilter GLView::setNativeEventFilter(NativeEventFilter filter) {
    // The previous filter is handed back so a caller can chain to it or restore it.
    NativeEventFilter previous = std::move(_filter);
    _filter = std::move(filter);
    return previous;
}

bool GLView::filterNativeEvent(NativeEvent& event) {
    if (!_filter) return false;
    // A copy: the filter may replace itself while it runs.
    NativeEventFilter filter = _filter;
    return filter(event);
}

void GLView::postNativeEvent(int id, const std::string& text) {
    NativeEvent event;
    event.kind = NativeEvent::Kind::Private;
    event.id = id;
    event.text = text;
    {
        std::lock_guard<std::mutex> lock(_postedMutex);
        // The mutex lets other threads post; the loop is woken after the lock is dropped.
        _posted.push_back(std::move(event));
    }
    wakeEventLoop();
}

void GLView::dispatchPostedNativeEvents() {
    std::vector<NativeEvent> events;
    {
        std::lock_guard<std::mutex> lock(_postedMutex);
        // Swapping under the lock lets filters run without holding it, so a filter may post again
        // without deadlocking.
        events.swap(_posted);
    }
    // Events posted while these run wait for the next frame.
    for (NativeEvent& event : events)
        filterNativeEvent(event);
}

void GLView::setClipboardText(const std::string& text) {
    clipboardSlot() = text;
}

std::string GLView::getClipboardText() {
    return clipboardSlot();
}

bool GLView::setClipboardImage(int width, int height, const unsigned char* rgba) {
    // A refused image leaves the previous one in the slot unchanged.
    if (!rgba || width < 1 || height < 1 || width > 16384 || height > 16384) return false;
    const int64_t pixels = static_cast<int64_t>(width) * height;
    if (pixels > kMaxClipboardPixels) return false;
    ClipboardImage& slot = clipboardImageSlot();
    slot.width = width;
    slot.height = height;
    // Copies width*height*4 bytes from rgba, so the caller's buffer must hold that many: 100x50
    // reads 20000.
    slot.rgba.assign(rgba, rgba + pixels * 4);
    return true;
}

GLView::ClipboardImage GLView::getClipboardImage() const {
    return clipboardImageSlot();
}

bool GLView::emptyClipboard() {
    clipboardSlot().clear();
    // Both slots are reset together; nothing here can fail, so the result is always true.
    clipboardImageSlot() = ClipboardImage();
    return true;
}

}  // namespace cocos2d

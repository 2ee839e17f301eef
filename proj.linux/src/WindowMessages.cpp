// The shell's window events: keys, close requests, drops, private messages, and the window operations they
// use.
#include "WindowMessages.h"

#include "PlayerWin.h"
#include "SimulatorWin.h"
#include "WindowPlacement.h"

#include "LuaEngine.h"

#include "2d/Scene.h"
#include "base/Director.h"
#include "base/EventDispatcher.h"
#include "base/KeyCode.h"
#include "platform/GLViewImpl.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cmath>
#include <cstdint>

using cocos2d::Director;
using cocos2d::NativeEvent;

namespace {

// The rotated mouse mapping's factor between the two axes.
constexpr double kRotatedMouseFactor = 0.54;
// The fixed frame height the frame scale applies to.
constexpr float kFrameHeight = 720.0f;

// Truncation toward zero, cut to 16 bits as a signed word.
float truncateToWord(double value) {
    // A value that is not finite, or one outside the signed 32-bit range, becomes 0.
    if (!std::isfinite(value)) return 0.0f;
    double truncated = std::trunc(value);
    if (truncated > 2147483647.0 || truncated < -2147483648.0) return 0.0f;
    // Only the low 16 bits are kept and then read as signed. Example: 40000 stays 40000 after the
    // mask and reads back as -25536.
    auto word =
        static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::int64_t>(truncated) & 0xFFFF));
    return static_cast<float>(word);
}

// What placing the window takes from the view: its frame at its zoom, and the decorations around it.
struct ViewMetrics {
    cocos2d::Size frame;
    float zoom = 1.0f;
    int left = 0, top = 0, right = 0, bottom = 0;
};

ViewMetrics metricsOf(const cocos2d::GLViewImpl& view) {
    ViewMetrics m;
    m.frame = view.getFrameSize();
    m.zoom = view.getFrameZoomFactor();
    view.getFrameExtents(&m.left, &m.top, &m.right, &m.bottom);
    return m;
}

}  // namespace

bool zoomStepBelow(float scale, float& step) {
    bool found = false;
    // The steps are in ascending order, so the last one below `scale` is the largest. Example: 1.0
    // gives 0.75, and 1.2, which is not a step, gives 1.0.
    for (float candidate : ZOOM_STEPS)
        if (candidate < scale) {
            step = candidate;
            found = true;
        }
    return found;
}

bool zoomStepAbove(float scale, float& step) {
    // The first step above `scale` is the smallest one. Example: 1.0 gives 1.5, and 2.0 gives
    // none.
    for (float candidate : ZOOM_STEPS)
        if (candidate > scale) {
            step = candidate;
            return true;
        }
    return false;
}

void mapMouseForRotation(float& x, float& y, int clientRight) {
    const double oldX = x, oldY = y;
    // Example with clientRight 720 and the point (100, 200): x becomes 200 × 0.54 = 108, and y
    // becomes (720 − 100) / 0.54 ≈ 1148.1, truncated to 1148.
    x = truncateToWord(oldY * kRotatedMouseFactor);
    y = truncateToWord((clientRight - oldX) / kRotatedMouseFactor);
}

std::string mainWindowTitle() {
    return std::string("Zev") + "    F8:旋转90度  F11:缩小窗口   F12:放大窗口";
}

std::string menuClickedEventData(const std::string& menuId) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key("data");
    // The length is passed explicitly, so the id is written in full and rapidjson escapes any
    // quotes or control characters in it.
    writer.String(menuId.c_str(), static_cast<rapidjson::SizeType>(menuId.size()));
    writer.Key("name");
    writer.String("menuClicked");
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

void dispatchMenuCommand(const std::string& menuId, void* item) {
    AppEvent event(kAppEventName, AppEvent::kMenuCommand);
    event.setData(menuClickedEventData(menuId));
    event.setUserData(item);
    // The event lives on the stack, so listeners run during this call; without a dispatcher
    // nothing is sent.
    if (auto* dispatcher = Director::getInstance()->getEventDispatcher()) dispatcher->dispatchEvent(&event);
}

void dispatchDroppedFiles(const std::vector<std::string>& paths) {
    if (paths.empty()) return;
    AppEvent event(kAppEventDropName, AppEvent::kDroppedFile);
    event.setData(paths.front());
    if (auto* dispatcher = Director::getInstance()->getEventDispatcher()) dispatcher->dispatchEvent(&event);
}

bool scriptsHandleClose() {
    cocos2d::LuaEngine* engine = cocos2d::LuaEngine::getInstanceIfExists();
    if (!engine || !engine->getLuaStack()) return false;
    lua_State* L = engine->getLuaStack()->getLuaState();
    if (!L) return false;
    const int top = lua_gettop(L);
    bool handled = false;
    lua_getglobal(L, "_G");
    if (lua_istable(L, -1)) {
        lua_getfield(L, -1, "OnCloseWin32");
        // The call reports whether the scripts handled the close. A script without OnCloseWin32
        // leaves `handled` false, and the window closes as usual.
        if (lua_isfunction(L, -1)) handled = cocos2d::LuaStack::callWithTraceback(L, 0, 0) == 0;
    }
    // The error object of a failed call goes too.
    lua_settop(L, top);
    return handled;
}

bool SimulatorWin::handleWindowMessage(NativeEvent& event) {
    using cocos2d::KeyCode;
    switch (event.kind) {
        case NativeEvent::Kind::Destroy:
            // The next start must not try to raise a window that is gone.
            _instance.release();
            _view = nullptr;
            break;
        case NativeEvent::Kind::KeyDown: {
            const auto key = static_cast<KeyCode>(event.keyCode);
            if (key == KeyCode::KEY_F8) {
                toggleRotation();
            } else if (key == KeyCode::KEY_F11 || key == KeyCode::KEY_F12) {
                float step = 0.0f;
                const float scale = _settings.frameScale();
                if (key == KeyCode::KEY_F11 ? zoomStepBelow(scale, step) : zoomStepAbove(scale, step)) {
                    applyFrameScale(step);
                    // Centring is posted rather than done now, so it runs on the main thread once
                    // the new frame size is in place.
                    if (_view) _view->postNativeEvent(kMessageCentreWindow, std::string());
                }
            }
            // No menu bar is drawn here: a menu item's shortcut is its menu command.
            if (player::PlayerMenuServiceWin* menu = player::currentMenuService()) {
                // A held key that repeats looks up command 0 instead of its own command, so
                // holding a shortcut does not fire its menu command over and over.
                const int command = event.repeat ? 0 : menu->commandForKey(event.nativeKey, event.mods);
                if (player::PlayerMenuItemWin* item = menu->getItemByCommandId(command)) {
                    // A listener may remove the item while the event carries it.
                    item->retain();
                    dispatchMenuCommand(item->getMenuId(), item);
                    item->release();
                    // A key taken as a menu command returns true and never reaches the previous
                    // filter.
                    return true;
                }
            }
            break;
        }
        case NativeEvent::Kind::CloseRequest:
            if (scriptsHandleClose()) return true;
            break;
        case NativeEvent::Kind::MouseMove:
        case NativeEvent::Kind::MouseDown:
        case NativeEvent::Kind::MouseUp:
            if (_orientation == kRotated && _view) {
                int width = 0;
                _view->getWindowSize(&width, nullptr);
                // The event's coordinates are rewritten in place, so the previous filter and the
                // engine see the mapped position.
                mapMouseForRotation(event.x, event.y, width);
            }
            break;
        case NativeEvent::Kind::Drop:
            dispatchDroppedFiles(event.paths);
            break;
        case NativeEvent::Kind::Private:
            if (event.id == kMessageWriteDebugLog)
                writeDebugLogLine(event.text);
            else if (event.id == kMessageCentreWindow)
                centreWindow();
            break;
        default:
            break;
    }
    // Every event not consumed above goes on to the filter that was installed before this one;
    // with none, the event is not consumed.
    return _previousFilter ? _previousFilter(event) : false;
}

void SimulatorWin::applyFrameScale(float scale) {
    _settings.setFrameScale(scale);
    Director* director = Director::getInstance();
    cocos2d::GLView* view = director->getOpenGLView();
    if (!view) return;
    // The zoom is read back from the settings, so it is the value they kept and not necessarily
    // `scale`.
    view->setFrameZoomFactor(_settings.frameScale());
    // Drawn once at the new zoom at once, when there is something to draw.
    if (cocos2d::Scene* scene = director->getRunningScene())
        scene->visit(director->getRenderer(),
                     director->getMatrix(cocos2d::MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW), 1);
    // Example with a ratio of 16/9: upright gives a 1280 × 720 frame, and rotated gives a 720 ×
    // 1280 frame.
    const float ratio = _frameAspectRatio;
    if (_orientation == kUpright)
        view->setFrameSize(ratio * kFrameHeight, kFrameHeight);
    else
        view->setFrameSize(kFrameHeight, ratio * kFrameHeight);
}

void SimulatorWin::toggleRotation() {
    if (_orientation == kUpright)
        setOrientation(kRotated);
    else
        setOrientation(kUpright);
}

void SimulatorWin::setOrientation(int orientation) {
    cocos2d::GLView* view = Director::getInstance()->getOpenGLView();
    if (!view) return;
    // The frame is read before `applyFrameScale` swaps it, so the scales below come from the size
    // before the turn.
    const cocos2d::Size frame = view->getFrameSize();
    _orientation = orientation;
    applyFrameScale(_settings.frameScale());
    cocos2d::Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene) return;
    if (orientation == kUpright) {
        scene->setRotation(0.0f);
        scene->setPosition(0.0f, 0.0f);
        scene->setScale(1.0f);
    } else if (frame.width > 0.0f && frame.height > 0.0f) {
        scene->setRotation(90.0f);
        // Example: turning a 1280 × 720 frame gives scaleX 720/1280 = 0.5625 and scaleY 1280/720 ≈
        // 1.78. A frame with no size leaves the scene unrotated.
        scene->setScaleX(frame.height / frame.width);
        scene->setScaleY(frame.width / frame.height);
    }
}

ScreenArea SimulatorWin::workArea() const {
    ScreenArea area;
    // Without a view the area keeps its zero size, and callers treat it as empty.
    if (_view) _view->getMonitorWorkArea(&area.x, &area.y, &area.width, &area.height);
    return area;
}

void SimulatorWin::centreWindow() {
    const ScreenArea area = workArea();
    if (!_view || area.empty()) return;
    const ViewMetrics m = metricsOf(*_view);
    // The size the view asks for, frame × zoom: the window system may not have applied a resize yet.
    const int width = static_cast<int>(std::lround(m.frame.width * m.zoom));
    const int height = static_cast<int>(std::lround(m.frame.height * m.zoom));
    // Centred with its decorations, inside the work area (whose origin need not be 0, 0).
    int x = 0, y = 0;
    centreInArea(area, width + m.left + m.right, height + m.top + m.bottom, &x, &y);
    // The outer position is moved in by the decorations, because the position being set is that of
    // the content. Example: a 1920 × 1040 area, a 1280 × 720 frame at zoom 1 and a 30-pixel title
    // bar give an outer corner at (320, 145) and a content position of (320, 175).
    _view->setWindowPosition(x + m.left, y + m.top);
}

void SimulatorWin::placeWindowOnScreen() {
    const ScreenArea area = workArea();
    // With no monitor reported the window stays where the window system puts it.
    if (!_view || area.empty()) return;
    const ViewMetrics m = metricsOf(*_view);
    // The zoom only ever shrinks here, so the window plus its frame fits the work area; a smaller
    // window keeps its zoom.
    const float fitting =
        zoomToFitArea(area, m.frame.width, m.frame.height, m.zoom, m.left + m.right, m.top + m.bottom);
    if (fitting != m.zoom) _view->setFrameZoomFactor(fitting);
    centreWindow();
    // The offset is stored after centring, so it is the position the window has just been given.
    _settings.setWindowOffset(
        cocos2d::Vec2(static_cast<float>(getWindowLeft()), static_cast<float>(getWindowTop())));
}

void SimulatorWin::showMainWindow() {
    // Only the desktop view implementation is shown and titled; any other view leaves the window
    // untouched.
    auto* view = dynamic_cast<cocos2d::GLViewImpl*>(Director::getInstance()->getOpenGLView());
    if (!view) return;
    view->show();
    view->focus();
    view->setTitle(mainWindowTitle());
}

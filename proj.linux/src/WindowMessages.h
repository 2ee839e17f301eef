// What the desktop shell adds to the window's events: zoom steps, the rotated mouse, the application events
// for menu commands and dropped files, the private messages and the window title.
#pragma once

#include "base/EventCustom.h"

#include <string>
#include <vector>

// Posted through GLView::postNativeEvent from any thread; handled on the main thread before the next frame.
constexpr int kMessageWriteDebugLog = 1124;  // the text is one debug-log line
constexpr int kMessageCentreWindow = 1125;

// The frame scales F11 and F12 step through (there is no 1.25).
constexpr float ZOOM_STEPS[] = {0.25f, 0.5f, 0.75f, 1.0f, 1.5f, 1.75f, 2.0f};

// The largest step below `scale` (F11) or the smallest above it (F12); false when there is none.
bool zoomStepBelow(float scale, float& step);
bool zoomStepAbove(float scale, float& step);

// While the scene is rotated, a mouse position (window pixels) reaches the engine remapped; `clientRight` is
// the right edge of the client area. Each coordinate is truncated and cut to a signed 16-bit value.
void mapMouseForRotation(float& x, float& y, int clientRight);

// The window title: the abbreviation followed by the key help, in UTF-8.
std::string mainWindowTitle();

// The text of a menu command event: {"data":"<menu id>","name":"menuClicked"}.
std::string menuClickedEventData(const std::string& menuId);

// An engine event the shell posts: a name, a data text and a kind (1 menu command, 2 dropped file). Created
// on the stack and dispatched at once.
class AppEvent : public cocos2d::EventCustom {
public:
    enum Kind { kMenuCommand = 1, kDroppedFile = 2 };

    AppEvent(const std::string& name, int type) : EventCustom(name), _name(name), _type(type) {}

    const std::string& data() const { return _data; }
    void setData(const std::string& data) { _data = data; }
    int kind() const { return _type; }

private:
    std::string _name;
    std::string _data;
    int _type;
};

constexpr const char* kAppEventName = "APP.EVENT";
constexpr const char* kAppEventDropName = "APP.EVENT.DROP";

// Dispatches "APP.EVENT" for a menu item (the item goes along as user data).
void dispatchMenuCommand(const std::string& menuId, void* item);
// Dispatches "APP.EVENT.DROP" with the first path; nothing when there is none.
void dispatchDroppedFiles(const std::vector<std::string>& paths);

// Calls the scripts' OnCloseWin32 (protected, no arguments) in the running Lua state; true when it ran
// without error, which means the scripts took over closing. Never starts a Lua state.
bool scriptsHandleClose();

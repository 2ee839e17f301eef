// The desktop shell: start-up, the GL window and its operations, the shell's launch settings.
#pragma once

#include "LaunchSettings.h"
#include "SingleInstance.h"
#include "WindowPlacement.h"

#include "platform/GLView.h"

#include <cstdio>
#include <string>
#include <vector>

class AppDelegate;

namespace cocos2d {
class EventCustom;
class EventListenerCustom;
class GLViewImpl;
}  // namespace cocos2d

class SimulatorWin {
public:
    enum Orientation { kUpright = 1, kRotated = 2 };

    // Made on first use, never destroyed.
    static SimulatorWin* getInstance();

    // The whole start-up and then the application loop; 1 when it stops early, else the loop's result.
    int startUp(const std::vector<std::string>& arguments);

    // First pass: a temporary copy of the settings finds the project's "config.json", whose ports, frame
    // size, orientation and entry file go into `settings`.
    void loadLaunchSettings(LaunchSettings& settings, const std::vector<std::string>& arguments);

    // One line to the "-write-debug-log" file, flushed; nothing when it is not open.
    void writeDebugLogLine(const std::string& text);

    // Window operations.
    void showMainWindow();
    void applyFrameScale(float scale);
    void toggleRotation();
    void setOrientation(int orientation);
    // Centres the window in the screen's work area (never above or left of it).
    void centreWindow();
    // At the start, once the window has its size: shrinks the zoom until the window fits the work area, then
    // centres it there.
    void placeWindowOnScreen();
    // The shell's view of a window event; true swallows it.
    bool handleWindowMessage(cocos2d::NativeEvent& event);

    // Operations of the window menu.
    void requestExit();
    void restartProcess();
    void spawnInstance();
    bool spawnInstanceWithSettings(const LaunchSettings& settings);
    void openProjectAndRestart(const LaunchSettings& settings);
    int getWindowLeft() const;
    int getWindowTop() const;

    // The GL context attributes every view of the shell is made with: 8 bits for each colour and alpha,
    // depth 24, stencil 8.
    static void setGLContextAttributes();
    // Helpers of the shell that the program itself does not call.
    // -1, the usual "none", becomes 0; every other value stays.
    static int noneAsZero(int value);
    // Closes the GL window as a close message sent to it does: the scripts are not asked, the application
    // loop ends. Nothing without a window.
    void requestWindowClose();

    // The window menu (File, View, Help) through the player's menu service, with its two listeners: menu
    // commands ("APP.EVENT") and dropped project folders ("APP.EVENT.DROP"). Nothing in the program calls it.
    void buildMenus();
    void onAppEvent(cocos2d::EventCustom* event);
    void onAppDropEvent(cocos2d::EventCustom* event);

    LaunchSettings& settings() { return _settings; }
    int orientation() const { return _orientation; }
    cocos2d::GLViewImpl* view() const { return _view; }

private:
    SimulatorWin();
    ~SimulatorWin() = delete;

    // Leaves the shell ready for another start-up after one that stopped early.
    int stopEarly();
    // The primary monitor's work area; empty without a window or a monitor.
    ScreenArea workArea() const;

    LaunchSettings _settings;
    cocos2d::GLViewImpl* _view = nullptr;  // kept alive by the Director
    AppDelegate* _delegate = nullptr;
    std::FILE* _debugLog = nullptr;
    int _orientation = kUpright;
    float _frameAspectRatio = 1280.0f / 720.0f;
    SingleInstance _instance;
    cocos2d::NativeEventFilter _previousFilter;
    cocos2d::EventListenerCustom* _menuListener = nullptr;
    cocos2d::EventListenerCustom* _dropListener = nullptr;
};

// The program's application object: the launch sequence and the background and foreground calls.
#pragma once

// The classes library does not carry the desktop layer's include root; the desktop library is linked by the
// program, the only user of this class.
#include "platform/Application.h"

class AppDelegate : public cocos2d::Application {
public:
    // Seeds the C library's random numbers with the current time.
    AppDelegate();
    ~AppDelegate() override;

    // Log, design resolution, frame interval, search paths, then the main scene and the first Lua start.
    // Always true.
    bool applicationDidFinishLaunching() override;
    // Each calls the scripts' global function of the same name; the loop and audio go on.
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void initGLContextAttrs() override;
};

// The view name and frame of the fallback view, made only when the shell did not create one.
constexpr const char* kFallbackViewName = "Halvora";
constexpr float kFallbackFrameWidth = 1280.0f;
constexpr float kFallbackFrameHeight = 720.0f;

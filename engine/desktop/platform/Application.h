// The application singleton and its frame loop on the desktop.
#pragma once

#include "platform/ApplicationProtocol.h"

#include <string>

namespace cocos2d {

// The program derives from it; the constructor registers the one instance. Main thread only.
class Application : public ApplicationProtocol {
public:
    Application();
    ~Application() override;

    // The registered instance (the core's, see ApplicationProtocol::getInstance), or null.
    static Application* getInstance();

    // initGLContextAttrs, applicationDidFinishLaunching, then one frame per animation interval until the
    // view's window closes or the Director ends. Returns the process exit code.
    int run();

    void setAnimationInterval(float interval) override;
    void setAnimationInterval(float interval, SetIntervalReason reason) override;

    // Chinese, unless the language variable names another language ("en", "fr_FR", ...).
    LanguageType getCurrentLanguage() override;
    const char* getCurrentLanguageCode() override;
    // The scripts take their desktop path for the Windows value.
    Platform getTargetPlatform() override { return Platform::OS_WINDOWS; }
    std::string getVersion() override { return ""; }
    // Hands the link to xdg-open (argument vector, no shell); true when it was started.
    bool openURL(const std::string& url) override;

    // The environment variable that names the language; the application hands it in at start. While none is
    // named the language is Chinese.
    static void setLanguageVariable(const std::string& name);

private:
    float _animationInterval = 1.0f / 60.0f;
};

}  // namespace cocos2d

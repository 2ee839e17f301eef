// What the engine asks of the running application: lifecycle calls, frame pacing, language and platform.
#pragma once

#include <string>

namespace cocos2d {

// Why the frame interval changes; only BY_GAME matters on the desktop.
enum class SetIntervalReason : char { BY_GAME = 0, BY_ENGINE, BY_SYSTEM, BY_SCENE_CHANGE, BY_DIRECTOR_PAUSE };

enum class LanguageType {
    ENGLISH = 0,
    CHINESE,
    FRENCH,
    ITALIAN,
    GERMAN,
    SPANISH,
    DUTCH,
    RUSSIAN,
    KOREAN,
    JAPANESE,
    HUNGARIAN,
    PORTUGUESE,
    ARABIC,
    NORWEGIAN,
    POLISH,
    TURKISH,
    UKRAINIAN,
    ROMANIAN,
    BULGARIAN,
};

class ApplicationProtocol {
public:
    enum class Platform {
        OS_WINDOWS = 0,
        OS_LINUX,
        OS_MAC,
        OS_ANDROID,
        OS_IPHONE,
        OS_IPAD,
        OS_BLACKBERRY,
        OS_NACL,
        OS_EMSCRIPTEN,
        OS_TIZEN,
        OS_WINRT,
        OS_WP8,
    };

    virtual ~ApplicationProtocol() = default;

    // The application the platform layer registered (its Application does so while it lives); null in a
    // host that has none. Main thread only.
    static ApplicationProtocol* getInstance();

    // False ends the application loop before the first frame.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    virtual void setAnimationInterval(float interval) = 0;
    virtual void setAnimationInterval(float interval, SetIntervalReason reason) = 0;
    virtual void initGLContextAttrs() {}
    virtual LanguageType getCurrentLanguage() = 0;
    virtual const char* getCurrentLanguageCode() = 0;
    virtual Platform getTargetPlatform() = 0;
    virtual std::string getVersion() = 0;
    virtual bool openURL(const std::string& url) = 0;

protected:
    // The platform's Application registers itself when made and withdraws when it goes.
    static void setInstance(ApplicationProtocol* application);
};

}  // namespace cocos2d

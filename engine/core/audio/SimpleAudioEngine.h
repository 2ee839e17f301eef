// The simple audio engine: a silent player whose one instance can be ended and made again.
#pragma once

namespace CocosDenshion {

class SimpleAudioEngine {
public:
    static SimpleAudioEngine* getInstance();
    // Releases the instance; the next getInstance makes a new one.
    static void end();
    static bool hasInstance();

    void playBackgroundMusic(const char* /*file*/, bool /*loop*/ = false) {}
    void stopBackgroundMusic(bool /*releaseData*/ = false) {}
    unsigned int playEffect(const char* /*file*/, bool /*loop*/ = false) { return 0; }
    void stopAllEffects() {}

private:
    SimpleAudioEngine() = default;
};

}  // namespace CocosDenshion

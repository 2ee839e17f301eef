// The simple audio engine's player: its handles are AudioEngine's sound ids.
#include "audio/SimpleAudioBridge.h"

#include "audio/AudioEngine.h"
#include "audio/SimpleAudioEngine.h"

namespace cocos2d {
namespace experimental {

namespace {

class AudioEnginePlayer : public CocosDenshion::SimpleAudioPlayer {
public:
    bool preload(const std::string& path) override { return AudioEngine::preload(path); }
    int play(const std::string& path, bool loop, float volume) override {
        return AudioEngine::play2d(path, loop, volume);
    }
    void stop(int sound) override { AudioEngine::stop(sound); }
    void pause(int sound) override { AudioEngine::pause(sound); }
    void resume(int sound) override { AudioEngine::resume(sound); }
    void setVolume(int sound, float volume) override { AudioEngine::setVolume(sound, volume); }
    void closeDevice() override { AudioEngine::end(); }
    bool canPlay() override { return AudioEngine::lazyInit(); }
    State state(int sound) override {
        switch (AudioEngine::getState(sound)) {
            case AudioEngine::AudioState::PLAYING:
            case AudioEngine::AudioState::INITIALIZING:
                return State::Playing;
            case AudioEngine::AudioState::PAUSED:
                return State::Paused;
            default:
                return State::Gone;
        }
    }
};

}  // namespace

void playSimpleAudioThroughAudioEngine() {
    // Stateless and never destroyed, so the simple engine may use it until the process ends.
    static AudioEnginePlayer* player = new AudioEnginePlayer();
    CocosDenshion::SimpleAudioEngine::setPlayer(player);
}

}  // namespace experimental
}  // namespace cocos2d

// The simple audio engine: one background music and any number of effects, by file name, on the player the
// audio module installs (silent without one). Its one instance can be ended and made again.
#pragma once

#include "audio/SimpleAudioPlayer.h"

#include <map>
#include <string>

namespace CocosDenshion {

class SimpleAudioEngine {
public:
    static SimpleAudioEngine* getInstance();
    // Stops the music and the effects, releases the instance and lets the sound device go (the program is
    // ending); the next getInstance makes a new instance, and the next sound opens the device again.
    static void end();
    static bool hasInstance();
    // The player every instance plays on; null makes the engine silent. Not owned: it must outlive its use.
    static void setPlayer(SimpleAudioPlayer* player);

    // Music: one file at a time; a new one replaces the old.
    void preloadBackgroundMusic(const char* filePath);
    void playBackgroundMusic(const char* filePath, bool loop = false);
    // Nothing is kept in memory between plays, so there is no data to release.
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    // The music playing or paused now starts again from its beginning, as the same file and loop (a paused
    // one stays paused); a stopped or ended music stays silent.
    void rewindBackgroundMusic();
    // Whether music can be played at all: a player is installed and it has a device.
    bool willPlayBackgroundMusic();
    // True while the music plays: not when paused, stopped or played to its end.
    bool isBackgroundMusicPlaying();
    float getBackgroundMusicVolume() const { return _musicVolume; }
    // 0 to 1 (outside values are clamped, NaN is silent); the music playing now changes at once.
    void setBackgroundMusicVolume(float volume);

    // Effects. Ids start at 1; 0 means the effect is not playing (no file, no device, no player).
    void preloadEffect(const char* filePath);
    // Pitch and pan are taken and not applied; the gain scales the effects volume for this effect.
    unsigned int playEffect(const char* filePath, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                            float gain = 1.0f);
    void pauseEffect(unsigned int soundId);
    void resumeEffect(unsigned int soundId);
    void stopEffect(unsigned int soundId);
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();
    // Stops the effects playing the file.
    void unloadEffect(const char* filePath);
    float getEffectsVolume() const { return _effectsVolume; }
    // As the music volume; every effect playing now changes at once.
    void setEffectsVolume(float volume);

private:
    struct Effect {
        int sound;
        std::string path;
        float gain;
    };

    SimpleAudioEngine() = default;
    ~SimpleAudioEngine();

    // Forgets the effects that have ended; the player for the others, null when there is none.
    SimpleAudioPlayer* livePlayer();
    Effect* findEffect(unsigned int soundId);
    template <class Fn>
    void eachEffect(Fn fn) {
        if (SimpleAudioPlayer* player = livePlayer())
            for (const auto& idAndEffect : _effects)
                fn(*player, idAndEffect.second);
    }

    int _music = -1;
    std::string _musicPath;
    bool _musicLoop = false;
    float _musicVolume = 1.0f;
    float _effectsVolume = 1.0f;
    unsigned int _nextEffectId = 1;
    std::map<unsigned int, Effect> _effects;
};

}  // namespace CocosDenshion

// The simple audio engine's music and effects, kept as handles of the installed player.
#include "audio/SimpleAudioEngine.h"

#include "audio/Volume.h"

namespace CocosDenshion {

namespace {

// One player for the whole program, shared by whichever instance exists.
SimpleAudioEngine* g_instance = nullptr;
SimpleAudioPlayer* g_player = nullptr;

// A null path is no file; the player says so like a missing one.
std::string pathOf(const char* filePath) {
    return filePath ? filePath : "";
}

}  // namespace

SimpleAudioEngine* SimpleAudioEngine::getInstance() {
    if (!g_instance) g_instance = new SimpleAudioEngine();
    return g_instance;
}

// The instance is deleted first, so its destructor stops the music and effects while the player is
// still there; only then is the device closed.
void SimpleAudioEngine::end() {
    delete g_instance;
    g_instance = nullptr;
    if (g_player) g_player->closeDevice();
}

bool SimpleAudioEngine::hasInstance() {
    return g_instance != nullptr;
}

void SimpleAudioEngine::setPlayer(SimpleAudioPlayer* player) {
    g_player = player;
}

SimpleAudioEngine::~SimpleAudioEngine() {
    stopBackgroundMusic();
    stopAllEffects();
}

// With no player, every effect is forgotten.
SimpleAudioPlayer* SimpleAudioEngine::livePlayer() {
    for (auto it = _effects.begin(); it != _effects.end();) {
        if (!g_player || g_player->state(it->second.sound) == SimpleAudioPlayer::State::Gone)
            it = _effects.erase(it);
        else
            ++it;
    }
    return g_player;
}

// Ended effects are pruned first, so an id whose sound has ended is not found.
SimpleAudioEngine::Effect* SimpleAudioEngine::findEffect(unsigned int soundId) {
    if (!livePlayer()) return nullptr;
    auto it = _effects.find(soundId);
    return it == _effects.end() ? nullptr : &it->second;
}

void SimpleAudioEngine::preloadBackgroundMusic(const char* filePath) {
    if (g_player) g_player->preload(pathOf(filePath));
}

void SimpleAudioEngine::playBackgroundMusic(const char* filePath, bool loop) {
    // The old music is stopped before the new path and loop are stored. Without a player _music
    // stays at −1, but the path and loop are still kept.
    stopBackgroundMusic();
    _musicPath = pathOf(filePath);
    _musicLoop = loop;
    if (g_player) _music = g_player->play(_musicPath, loop, _musicVolume);
}

void SimpleAudioEngine::stopBackgroundMusic(bool /*releaseData*/) {
    if (g_player && _music >= 0) g_player->stop(_music);
    _music = -1;
}

void SimpleAudioEngine::pauseBackgroundMusic() {
    if (g_player && _music >= 0) g_player->pause(_music);
}

void SimpleAudioEngine::resumeBackgroundMusic() {
    if (g_player && _music >= 0) g_player->resume(_music);
}

void SimpleAudioEngine::rewindBackgroundMusic() {
    if (!g_player || _music < 0) return;
    // The state is read before stopping, so a paused music can be paused again after it restarts.
    const SimpleAudioPlayer::State state = g_player->state(_music);
    if (state == SimpleAudioPlayer::State::Gone) return;
    g_player->stop(_music);
    // If play fails, _music becomes −1 and the music counts as stopped.
    _music = g_player->play(_musicPath, _musicLoop, _musicVolume);
    if (_music >= 0 && state == SimpleAudioPlayer::State::Paused) g_player->pause(_music);
}

bool SimpleAudioEngine::willPlayBackgroundMusic() {
    return g_player && g_player->canPlay();
}

bool SimpleAudioEngine::isBackgroundMusicPlaying() {
    return g_player && _music >= 0 && g_player->state(_music) == SimpleAudioPlayer::State::Playing;
}

void SimpleAudioEngine::setBackgroundMusicVolume(float volume) {
    // Stored even without a player, so the next play uses it.
    _musicVolume = cocos2d::clampVolume(volume);
    if (g_player && _music >= 0) g_player->setVolume(_music, _musicVolume);
}

void SimpleAudioEngine::preloadEffect(const char* filePath) {
    if (g_player) g_player->preload(pathOf(filePath));
}

unsigned int SimpleAudioEngine::playEffect(const char* filePath, bool loop, float /*pitch*/, float /*pan*/,
                                           float gain) {
    SimpleAudioPlayer* player = livePlayer();
    if (!player) return 0;
    const float effectGain = cocos2d::clampVolume(gain);
    // The sound's volume is the effects volume times the clamped gain: 0.5 × 0.8 plays at 0.4.
    const int sound = player->play(pathOf(filePath), loop, _effectsVolume * effectGain);
    if (sound < 0) return 0;
    // Ids of effects still playing are never handed out again, even after the counter wraps.
    while (_nextEffectId == 0 || _effects.count(_nextEffectId))
        ++_nextEffectId;
    const unsigned int id = _nextEffectId++;
    // The clamped gain is kept so that setEffectsVolume can scale this effect again later.
    _effects[id] = Effect{sound, pathOf(filePath), effectGain};
    return id;
}

void SimpleAudioEngine::pauseEffect(unsigned int soundId) {
    if (Effect* effect = findEffect(soundId)) g_player->pause(effect->sound);
}

void SimpleAudioEngine::resumeEffect(unsigned int soundId) {
    if (Effect* effect = findEffect(soundId)) g_player->resume(effect->sound);
}

void SimpleAudioEngine::stopEffect(unsigned int soundId) {
    if (Effect* effect = findEffect(soundId)) {
        g_player->stop(effect->sound);
        _effects.erase(soundId);
    }
}

void SimpleAudioEngine::pauseAllEffects() {
    eachEffect([](SimpleAudioPlayer& player, const Effect& effect) { player.pause(effect.sound); });
}

void SimpleAudioEngine::resumeAllEffects() {
    eachEffect([](SimpleAudioPlayer& player, const Effect& effect) { player.resume(effect.sound); });
}

void SimpleAudioEngine::stopAllEffects() {
    eachEffect([](SimpleAudioPlayer& player, const Effect& effect) { player.stop(effect.sound); });
    // Cleared even when there is no player to stop them.
    _effects.clear();
}

void SimpleAudioEngine::unloadEffect(const char* filePath) {
    SimpleAudioPlayer* player = livePlayer();
    if (!player) return;
    const std::string path = pathOf(filePath);
    for (auto it = _effects.begin(); it != _effects.end();) {
        // Matches the exact path string, so an effect played under another spelling of the path
        // stays.
        if (it->second.path == path) {
            player->stop(it->second.sound);
            it = _effects.erase(it);
        } else {
            ++it;
        }
    }
}

void SimpleAudioEngine::setEffectsVolume(float volume) {
    _effectsVolume = cocos2d::clampVolume(volume);
    eachEffect([this](SimpleAudioPlayer& player, const Effect& effect) {
        // Each effect's volume is recomputed from the new effects volume and its own stored gain.
        player.setVolume(effect.sound, _effectsVolume * effect.gain);
    });
}

}  // namespace CocosDenshion

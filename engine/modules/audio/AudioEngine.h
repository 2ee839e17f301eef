// The audio engine scripts play sounds through: sound files decoded with libsndfile and played on OpenAL.
#pragma once

#include <functional>
#include <string>

namespace cocos2d {
namespace experimental {

// A named group of playing settings. Kept as plain state: playing does not consult it.
class AudioProfile {
public:
    std::string name;
    unsigned int maxInstances = 0;
    double minDelay = 0.0;
};

class AudioEngine {
public:
    enum class AudioState { ERROR = -1, INITIALIZING, PLAYING, PAUSED };

    static const int INVALID_AUDIO_ID;  // -1
    static const float TIME_UNKNOWN;    // -1

    // Opens the audio device now rather than at the first play; false when there is none.
    static bool lazyInit();
    // Stops every sound without finish callbacks and closes the device; a later play opens it again.
    static void end();

    static AudioProfile* getDefaultProfile();

    // Whether the sound file (found along the search paths) can be played; false with a log line. Nothing is
    // kept: playing reads the file again. Needs no audio device.
    static bool preload(const std::string& filePath);

    // Starts the sound file (found along the search paths) and gives its id, or INVALID_AUDIO_ID with a log
    // line when the file is missing or cannot be decoded, or there is no audio device.
    static int play2d(const std::string& filePath, bool loop = false, float volume = 1.0f,
                      const AudioProfile* profile = nullptr);
    // The sound ends at once; its finish callback is not called.
    static void stop(int audioID);
    static void stopAll();
    // A paused sound keeps its place and its finish callback; resuming goes on from there.
    static void pause(int audioID);
    static void resume(int audioID);
    // From silent (0) to full (1), at once; outside values are clamped and NaN is silent.
    static void setVolume(int audioID, float volume);
    // Seconds, from the file; TIME_UNKNOWN for an id that plays nothing or a file of unknown length.
    static float getDuration(int audioID);
    static AudioState getState(int audioID);
    // Called once, on the main thread, when the sound plays to its end, with its id and the path given to
    // play2d. A later call replaces it; for an id that plays nothing the callback is dropped.
    static void setFinishCallback(int audioID, const std::function<void(int, const std::string&)>& callback);
    static int getPlayingAudioCount();
};

}  // namespace experimental
}  // namespace cocos2d

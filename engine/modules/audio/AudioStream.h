// One playing sound: a file read with libsndfile, streamed through a few OpenAL buffers into one source.
#pragma once

#include <AL/al.h>
#include <sndfile.h>

#include <memory>
#include <string>
#include <vector>

namespace cocos2d {
namespace experimental {

class AudioStream {
public:
    // Opens the file and starts playing it on the current OpenAL context. Null with *error when the file
    // cannot be decoded or OpenAL refuses a source.
    static std::unique_ptr<AudioStream> start(const std::string& fullPath, bool loop, float volume,
                                              std::string* error);
    // Whether start() could decode the file; *error says why not.
    static bool canDecode(const std::string& fullPath, std::string* error);
    ~AudioStream();
    AudioStream(const AudioStream&) = delete;
    AudioStream& operator=(const AudioStream&) = delete;

    // Seconds from the file's header; negative when the file does not say.
    float duration() const { return _duration; }

    void pause();
    void resume();
    bool isPaused() const { return _paused; }
    void setVolume(float volume);

    // Refills the buffers the source has played and restarts a source that ran dry (a long frame). True once
    // the sound has played to its end; a paused sound never ends.
    bool service();

private:
    static constexpr int kBufferCount = 8;
    static constexpr int kMaxRestarts = 8;

    AudioStream() = default;
    // Opens the file for decoding into 16-bit samples; false with *error when it cannot be played.
    bool open(const std::string& fullPath, std::string* error);
    bool fill(ALuint buffer);

    SNDFILE* _file = nullptr;
    SF_INFO _info{};
    ALenum _format = 0;
    ALuint _source = 0;
    ALuint _buffers[kBufferCount] = {};
    int _bufferCount = 0;
    bool _loop = false;
    bool _atEnd = false;
    bool _paused = false;
    int _restarts = 0;  // restarts since the source last played a buffer
    float _duration = -1.0f;
    std::vector<short> _samples;
};

}  // namespace experimental
}  // namespace cocos2d

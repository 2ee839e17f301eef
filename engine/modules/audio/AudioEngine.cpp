// The audio engine's device, its playing sounds and their finish callbacks, polled from the frame loop.
#include "audio/AudioEngine.h"

#include "audio/AudioStream.h"

#include "base/Director.h"
#include "base/Log.h"
#include "base/Scheduler.h"
#include "platform/FileUtils.h"

#include <AL/alc.h>

#include <climits>
#include <map>
#include <memory>
#include <vector>

namespace cocos2d {
namespace experimental {

const int AudioEngine::INVALID_AUDIO_ID = -1;
const float AudioEngine::TIME_UNKNOWN = -1.0f;

namespace {

using FinishCallback = std::function<void(int, const std::string&)>;

struct Sound {
    std::string path;  // as given to play2d; the finish callback gets it back
    std::unique_ptr<AudioStream> stream;
    FinishCallback finish;
};

// The full path of a sound file along the search paths; "" with a log line when there is none, or when it is
// no regular file: the decoder would wait for ever on a FIFO's writer, or read a device without end.
std::string findSoundFile(const std::string& path) {
    FileUtils* files = FileUtils::getInstance();
    const std::string fullPath = files->fullPathForFilename(path);
    if (fullPath.empty()) {
        log("AudioEngine: sound file not found: %s", path.c_str());
        return fullPath;
    }
    if (!files->isFileExist(fullPath)) {
        log("AudioEngine: %s is not a regular file; not played", fullPath.c_str());
        return std::string();
    }
    return fullPath;
}

// The device and the sounds on it. The scheduler polls it every frame as a system update (which a reset of
// the scripts' schedules leaves in place), so finish callbacks run on the main thread.
class Mixer {
public:
    static Mixer* instance(bool create) {
        if (!s_instance && create) s_instance = new Mixer();
        return s_instance;
    }

    // Stops everything without callbacks. While the poll runs (a finish callback ended the engine) the
    // mixer goes once the poll is over.
    static void shutdown() {
        Mixer* m = s_instance;
        if (!m) return;
        s_instance = nullptr;
        m->_sounds.clear();
        if (m->_polling)
            m->_doomed = true;
        else
            delete m;
    }

    bool openDevice() {
        if (_context) return true;
        if (_deviceFailed) return false;
        _device = alcOpenDevice(nullptr);
        if (_device) _context = alcCreateContext(_device, nullptr);
        if (!_context || !alcMakeContextCurrent(_context)) {
            log("AudioEngine: no audio device could be opened; sounds are not played");
            if (_context) alcDestroyContext(_context);
            if (_device) alcCloseDevice(_device);
            _context = nullptr;
            _device = nullptr;
            _deviceFailed = true;
            return false;
        }
        return true;
    }

    int play(const std::string& path, bool loop, float volume) {
        const std::string fullPath = findSoundFile(path);
        if (fullPath.empty()) return AudioEngine::INVALID_AUDIO_ID;
        if (!openDevice()) {
            log("AudioEngine: cannot play %s without an audio device", path.c_str());
            return AudioEngine::INVALID_AUDIO_ID;
        }
        alcMakeContextCurrent(_context);
        std::string error;
        std::unique_ptr<AudioStream> stream = AudioStream::start(fullPath, loop, volume, &error);
        if (!stream) {
            log("AudioEngine: cannot play %s: %s", fullPath.c_str(), error.c_str());
            return AudioEngine::INVALID_AUDIO_ID;
        }
        const int id = _nextId;
        _nextId = _nextId == INT_MAX ? 0 : _nextId + 1;
        _sounds[id] = Sound{path, std::move(stream), nullptr};
        return id;
    }

    Sound* find(int id) {
        auto it = _sounds.find(id);
        return it == _sounds.end() ? nullptr : &it->second;
    }

    void stop(int id) { _sounds.erase(id); }
    void stopAll() { _sounds.clear(); }
    int count() const { return static_cast<int>(_sounds.size()); }

    // One frame: feeds every sound and calls the finish callbacks of those that ended, each once.
    void update(float) {
        if (_sounds.empty()) return;
        alcMakeContextCurrent(_context);
        _polling = true;
        std::vector<int> ids;
        for (const auto& idAndSound : _sounds)
            ids.push_back(idAndSound.first);
        for (int id : ids) {
            if (_doomed) break;
            auto it = _sounds.find(id);  // an earlier callback may have stopped it
            if (it == _sounds.end() || !it->second.stream->service()) continue;
            FinishCallback finish = std::move(it->second.finish);
            std::string path = std::move(it->second.path);
            _sounds.erase(it);
            if (finish) finish(id, path);
        }
        _polling = false;
        if (_doomed) delete this;
    }

private:
    Mixer() {
        Director::getInstance()->getScheduler()->scheduleUpdate(this, Scheduler::PRIORITY_SYSTEM, false);
    }

    ~Mixer() {
        Director::getInstance()->getScheduler()->unscheduleUpdate(this);
        _sounds.clear();
        if (_context) {
            if (alcGetCurrentContext() == _context) alcMakeContextCurrent(nullptr);
            alcDestroyContext(_context);
        }
        if (_device) alcCloseDevice(_device);
    }

    static Mixer* s_instance;

    ALCdevice* _device = nullptr;
    ALCcontext* _context = nullptr;
    bool _deviceFailed = false;
    bool _polling = false;
    bool _doomed = false;
    int _nextId = 0;
    std::map<int, Sound> _sounds;
};

Mixer* Mixer::s_instance = nullptr;

// The stream of a sound that is playing or paused; null for any other id.
AudioStream* streamOf(int audioID) {
    Mixer* m = Mixer::instance(false);
    Sound* sound = m ? m->find(audioID) : nullptr;
    return sound ? sound->stream.get() : nullptr;
}

}  // namespace

bool AudioEngine::lazyInit() {
    return Mixer::instance(true)->openDevice();
}

void AudioEngine::end() {
    Mixer::shutdown();
}

AudioProfile* AudioEngine::getDefaultProfile() {
    static AudioProfile* profile = new AudioProfile();
    return profile;
}

int AudioEngine::play2d(const std::string& filePath, bool loop, float volume, const AudioProfile*) {
    return Mixer::instance(true)->play(filePath, loop, volume);
}

void AudioEngine::stop(int audioID) {
    if (Mixer* m = Mixer::instance(false)) m->stop(audioID);
}

void AudioEngine::stopAll() {
    if (Mixer* m = Mixer::instance(false)) m->stopAll();
}

float AudioEngine::getDuration(int audioID) {
    AudioStream* stream = streamOf(audioID);
    if (!stream || stream->duration() < 0) return TIME_UNKNOWN;
    return stream->duration();
}

bool AudioEngine::preload(const std::string& filePath) {
    const std::string fullPath = findSoundFile(filePath);
    if (fullPath.empty()) return false;
    std::string error;
    if (AudioStream::canDecode(fullPath, &error)) return true;
    log("AudioEngine: cannot play %s: %s", fullPath.c_str(), error.c_str());
    return false;
}

void AudioEngine::pause(int audioID) {
    if (AudioStream* stream = streamOf(audioID)) stream->pause();
}

void AudioEngine::resume(int audioID) {
    if (AudioStream* stream = streamOf(audioID)) stream->resume();
}

void AudioEngine::setVolume(int audioID, float volume) {
    if (AudioStream* stream = streamOf(audioID)) stream->setVolume(volume);
}

AudioEngine::AudioState AudioEngine::getState(int audioID) {
    AudioStream* stream = streamOf(audioID);
    if (!stream) return AudioState::ERROR;
    return stream->isPaused() ? AudioState::PAUSED : AudioState::PLAYING;
}

void AudioEngine::setFinishCallback(int audioID,
                                    const std::function<void(int, const std::string&)>& callback) {
    Mixer* m = Mixer::instance(false);
    if (Sound* sound = m ? m->find(audioID) : nullptr) sound->finish = callback;
}

int AudioEngine::getPlayingAudioCount() {
    Mixer* m = Mixer::instance(false);
    return m ? m->count() : 0;
}

}  // namespace experimental
}  // namespace cocos2d

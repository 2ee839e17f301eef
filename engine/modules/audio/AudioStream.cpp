// Decoding a sound file in pieces and keeping its OpenAL source fed.
#include "audio/AudioStream.h"

#include "audio/Volume.h"

#include <cstdio>

namespace cocos2d {
namespace experimental {

namespace {

// Each buffer holds a fixed number of frames, whatever rate the file's header claims, so memory never follows
// the header: at 44.1 kHz the queue lets the frame loop stall for about a second and a half before the sound
// runs dry.
constexpr sf_count_t kFramesPerBuffer = 8192;

// Above every rate a sound device plays; a header claiming more is damaged or forged.
constexpr int kMaxSampleRate = 384000;

}  // namespace

bool AudioStream::open(const std::string& fullPath, std::string* error) {
    _file = sf_open(fullPath.c_str(), SFM_READ, &_info);
    if (!_file) {
        *error = sf_strerror(nullptr);
        return false;
    }
    if (_info.channels == 1) {
        _format = AL_FORMAT_MONO16;
    } else if (_info.channels == 2) {
        _format = AL_FORMAT_STEREO16;
    } else {
        *error = "only mono and stereo sounds are played, this one has " + std::to_string(_info.channels) +
                 " channels";
        return false;
    }
    if (_info.samplerate <= 0) {
        *error = "the file gives no sample rate";
        return false;
    }
    if (_info.samplerate > kMaxSampleRate) {
        *error =
            "its sample rate of " + std::to_string(_info.samplerate) + " Hz is above what any device plays";
        return false;
    }
    if (_info.frames >= 0 && _info.frames < SF_COUNT_MAX)
        _duration = static_cast<float>(static_cast<double>(_info.frames) / _info.samplerate);
    return true;
}

bool AudioStream::canDecode(const std::string& fullPath, std::string* error) {
    AudioStream probe;
    return probe.open(fullPath, error);
}

std::unique_ptr<AudioStream> AudioStream::start(const std::string& fullPath, bool loop, float volume,
                                                std::string* error) {
    std::unique_ptr<AudioStream> s(new AudioStream());
    s->_loop = loop;
    if (!s->open(fullPath, error)) return nullptr;

    alGetError();
    alGenSources(1, &s->_source);
    if (alGetError() != AL_NO_ERROR) {
        s->_source = 0;
        *error = "OpenAL gives no source";
        return nullptr;
    }
    alGenBuffers(kBufferCount, s->_buffers);
    if (alGetError() != AL_NO_ERROR) {
        for (ALuint& b : s->_buffers)
            b = 0;
        *error = "OpenAL gives no buffers";
        return nullptr;
    }
    s->_bufferCount = kBufferCount;
    alSourcef(s->_source, AL_GAIN, cocos2d::clampVolume(volume));
    for (ALuint b : s->_buffers) {
        if (!s->fill(b)) break;
        alSourceQueueBuffers(s->_source, 1, &b);
    }
    // An empty file plays nothing: the source stops at once and the sound ends with the next service.
    alSourcePlay(s->_source);
    return s;
}

AudioStream::~AudioStream() {
    if (_source) {
        alSourceStop(_source);
        alSourcei(_source, AL_BUFFER, 0);  // lets go of every queued buffer
        alDeleteSources(1, &_source);
    }
    if (_bufferCount) alDeleteBuffers(_bufferCount, _buffers);
    if (_file) sf_close(_file);
}

bool AudioStream::fill(ALuint buffer) {
    if (_atEnd) return false;
    const sf_count_t want = kFramesPerBuffer;
    _samples.resize(static_cast<size_t>(want) * _info.channels);
    sf_count_t got = sf_readf_short(_file, _samples.data(), want);
    if (got < 0) got = 0;
    // A looping sound starts over within the same buffer; a file that gives nothing after a rewind ends.
    while (_loop && got < want) {
        if (sf_seek(_file, 0, SEEK_SET) < 0) break;
        sf_count_t more = sf_readf_short(_file, _samples.data() + got * _info.channels, want - got);
        if (more <= 0) break;
        got += more;
    }
    if (got <= 0) {
        _atEnd = true;
        return false;
    }
    if (!_loop && got < want) _atEnd = true;
    alGetError();
    alBufferData(buffer, _format, _samples.data(), static_cast<ALsizei>(got * _info.channels * sizeof(short)),
                 _info.samplerate);
    if (alGetError() != AL_NO_ERROR) {
        _atEnd = true;
        return false;
    }
    return true;
}

void AudioStream::pause() {
    if (_paused) return;
    _paused = true;
    alSourcePause(_source);
}

void AudioStream::resume() {
    if (!_paused) return;
    _paused = false;
    // A source paused after it ran dry is stopped, not paused; the next service restarts it.
    ALint state = AL_STOPPED;
    alGetSourcei(_source, AL_SOURCE_STATE, &state);
    if (state == AL_PAUSED) alSourcePlay(_source);
}

void AudioStream::setVolume(float volume) {
    alSourcef(_source, AL_GAIN, cocos2d::clampVolume(volume));
}

bool AudioStream::service() {
    if (_paused) return false;
    ALint processed = 0;
    alGetSourcei(_source, AL_BUFFERS_PROCESSED, &processed);
    if (processed > 0) _restarts = 0;
    for (; processed > 0; --processed) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(_source, 1, &buffer);
        if (fill(buffer)) alSourceQueueBuffers(_source, 1, &buffer);
    }
    ALint state = AL_STOPPED;
    alGetSourcei(_source, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING || state == AL_PAUSED) return false;
    ALint queued = 0;
    alGetSourcei(_source, AL_BUFFERS_QUEUED, &queued);
    // A source that will not play its buffers again (a lost device) ends rather than waits for ever.
    if (queued > 0 && ++_restarts <= kMaxRestarts) {
        alSourcePlay(_source);
        return false;
    }
    return true;
}

}  // namespace experimental
}  // namespace cocos2d

// Short sound files made for a test with libsndfile, in a folder of the test's own.
#pragma once

#include "ScratchFolder.h"

#include <sndfile.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

struct SoundSpec {
    const char* name;  // file name; its extension says nothing, the format does
    int format;        // SF_FORMAT_*
    int rate;
    int channels;
    double seconds;
};

// A sine tone of the given length; false when libsndfile cannot write it.
inline bool writeSound(const std::string& path, const SoundSpec& spec) {
    SF_INFO info{};
    info.samplerate = spec.rate;
    info.channels = spec.channels;
    info.format = spec.format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file) return false;
    const sf_count_t frames = static_cast<sf_count_t>(std::lround(spec.seconds * spec.rate));
    std::vector<short> samples(static_cast<size_t>(frames) * spec.channels);
    for (sf_count_t i = 0; i < frames; ++i)
        for (int c = 0; c < spec.channels; ++c)
            samples[i * spec.channels + c] =
                static_cast<short>(6000 * std::sin(0.05 * static_cast<double>(i)));
    const bool ok = sf_writef_short(file, samples.data(), frames) == frames;
    sf_close(file);
    return ok;
}

// Without an audio device, playing fails at once with -1 and says why; nothing waits or crashes.
#include "../audio/SoundFiles.h"

#include "audio/AudioEngine.h"
#include "base/Director.h"
#include "base/Log.h"

#include <gtest/gtest.h>

using cocos2d::experimental::AudioEngine;

namespace {
// No such OpenAL backend: the process has no device.
const bool kNoDevice = (::setenv("ALSOFT_DRIVERS", "none-here", 1), true);
}  // namespace

TEST(AudioWithoutDevice, PlayFailsCleanlyWithAReason) {
    cocos2d::Director::getInstance();
    const std::string dir = makeSoundFolder();
    ASSERT_FALSE(dir.empty());
    const SoundSpec blip = {"blip.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 22050, 1, 0.1};
    ASSERT_TRUE(writeSound(dir + blip.name, blip));

    std::vector<std::string> lines;
    cocos2d::detail::setLogSink([&lines](const std::string& line) { lines.push_back(line); });
    EXPECT_EQ(AudioEngine::play2d(dir + blip.name), AudioEngine::INVALID_AUDIO_ID);
    EXPECT_EQ(AudioEngine::play2d(dir + blip.name), AudioEngine::INVALID_AUDIO_ID);
    EXPECT_FALSE(AudioEngine::lazyInit());
    cocos2d::detail::setLogSink(nullptr);
    EXPECT_EQ(AudioEngine::getPlayingAudioCount(), 0);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines[0].find("no audio device"), std::string::npos) << lines[0];
    AudioEngine::end();
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}

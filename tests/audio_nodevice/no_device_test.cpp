// Without an audio device, playing fails at once (-1, or 0 for the simple engine's effects) and says why;
// nothing waits or crashes.
#include "LogCapture.h"
#include "ScratchFolder.h"
#include "SoundFiles.h"

#include "audio/AudioEngine.h"
#include "audio/SimpleAudioBridge.h"
#include "audio/SimpleAudioEngine.h"
#include "base/Director.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using cocos2d::experimental::AudioEngine;

namespace {
// No such OpenAL backend: the process has no device.
const bool kNoDevice = (::setenv("ALSOFT_DRIVERS", "none-here", 1), true);

class AudioWithoutDevice : public ::testing::Test {
protected:
    // The Director is created before any audio call; the sound file is written without a device.
    void SetUp() override {
        cocos2d::Director::getInstance();
        ASSERT_FALSE(dir.empty());
        const SoundSpec blip = {"blip.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 22050, 1, 0.1};
        ASSERT_TRUE(writeSound(dir + blip.name, blip));
        path = dir + blip.name;
        logs.clear();  // the first line must be the test's own
    }

    // Both engines are ended, so the next test starts its audio afresh.
    void TearDown() override {
        CocosDenshion::SimpleAudioEngine::end();
        AudioEngine::end();
    }

    ScratchFolder folder{"sounds"};
    std::string dir = folder.path();
    std::string path;
    LogCapture logs;
};

}  // namespace

TEST_F(AudioWithoutDevice, PlayFailsCleanlyWithAReason) {
    EXPECT_EQ(AudioEngine::play2d(path), AudioEngine::INVALID_AUDIO_ID);
    // A second attempt fails with the same answer, without waiting or crashing.
    EXPECT_EQ(AudioEngine::play2d(path), AudioEngine::INVALID_AUDIO_ID);
    // lazyInit still reports false after the failed plays.
    EXPECT_FALSE(AudioEngine::lazyInit());
    EXPECT_EQ(AudioEngine::getPlayingAudioCount(), 0);
    const std::vector<std::string> lines = logs.lines();
    ASSERT_FALSE(lines.empty());
    // The first line, after the fixture cleared the log, gives the reason for the failure.
    EXPECT_NE(lines[0].find("no audio device"), std::string::npos) << lines[0];
}

TEST_F(AudioWithoutDevice, SimpleEngineAnswersAsWithoutSoundAndSaysSoOnce) {
    // The simple engine is routed through AudioEngine, which here has no device.
    cocos2d::experimental::playSimpleAudioThroughAudioEngine();
    auto* audio = CocosDenshion::SimpleAudioEngine::getInstance();
    audio->preloadEffect(path.c_str());  // decoding needs no device
    // Every play answers 0, looping or not, and the music never counts as playing.
    EXPECT_EQ(audio->playEffect(path.c_str()), 0u);
    audio->playBackgroundMusic(path.c_str(), true);
    EXPECT_EQ(audio->playEffect(path.c_str(), true), 0u);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_FALSE(audio->willPlayBackgroundMusic()) << "no device plays music";
    audio->pauseAllEffects();
    audio->setEffectsVolume(0.5f);
    // The volume is still stored and read back without a device.
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 0.5f);
    // Across all these calls, the missing device is reported exactly once.
    EXPECT_EQ(logs.count("no audio device"), 1u) << logs.lines().size() << " lines";
}

// Sound files that must neither hang the program nor swamp its memory, through every call that reads one: a
// FIFO in place of a file, and a header claiming a sample rate that no device plays.
#include "AudioFixture.h"
#include "LogCapture.h"
#include "WatchedFifo.h"

#include "audio/SimpleAudioEngine.h"

#include <cstdint>
#include <fstream>

using cocos2d::experimental::AudioEngine;

namespace {

void putLittle32(std::fstream& file, std::streamoff at, std::uint32_t value) {
    const char bytes[4] = {static_cast<char>(value), static_cast<char>(value >> 8),
                           static_cast<char>(value >> 16), static_cast<char>(value >> 24)};
    file.seekp(at);
    file.write(bytes, sizeof bytes);
}

// A mono 16-bit WAV of two seconds (88 KB) whose header then claims `rate` samples per second.
bool writeWavClaimingRate(const std::string& path, std::uint32_t rate) {
    if (!writeSound(path, {"", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 22050, 1, 2.0})) return false;
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    putLittle32(file, 24, rate);      // samples per second
    putLittle32(file, 28, rate * 2);  // bytes per second
    return static_cast<bool>(file);
}

// Each call of a script that reads a sound file, as a Lua expression of `file`, and what it answers when
// the file is not played.
struct SoundCall {
    const char* code;
    const char* refused;
};
const SoundCall kSoundCalls[] = {
    {"ccexp.AudioEngine:play2d(file)", "-1"},
    {"ccexp.AudioEngine:play2d(file, true)", "-1"},
    {"cc.SimpleAudioEngine:getInstance():playEffect(file)", "0"},
    {"cc.SimpleAudioEngine:getInstance():playEffect(file, true)", "0"},
    {"(function() local a = cc.SimpleAudioEngine:getInstance() a:playMusic(file, true) return "
     "a:isMusicPlaying() "
     "end)()",
     "false"},
    {"(function() cc.SimpleAudioEngine:getInstance():preloadEffect(file) return 'preloaded' end)()",
     "preloaded"},
    {"(function() cc.SimpleAudioEngine:getInstance():preloadMusic(file) return 'preloaded' end)()",
     "preloaded"},
};

class HostileSoundFileTest : public AudioTest {
protected:
    void TearDown() override {
        CocosDenshion::SimpleAudioEngine::end();
        AudioTest::TearDown();
    }

    // Runs every call on the file; each is refused with one log line holding `reason`, and nothing plays.
    void expectEveryCallRefused(const std::string& file, const std::string& reason) {
        run("file = '" + file + "'");
        for (const SoundCall& call : kSoundCalls) {
            SCOPED_TRACE(call.code);
            LogCapture log;
            EXPECT_EQ(eval(call.code), call.refused);
            EXPECT_EQ(log.lines().size(), 1u) << log.all();
            EXPECT_EQ(log.count(reason), 1u) << log.all();
            EXPECT_EQ(AudioEngine::getPlayingAudioCount(), 0);
        }
    }
};

}  // namespace

TEST_F(HostileSoundFileTest, AFifoIsNeverOpened) {
    WatchedFifo fifo(dir + "pipe.wav");
    ASSERT_TRUE(fifo.made());
    expectEveryCallRefused(fifo.path(), "is not a regular file");
    EXPECT_EQ(fifo.readersLetGo(), 0) << "a call waited for a writer on the FIFO";
}

TEST_F(HostileSoundFileTest, ARateAboveWhatDevicesPlayIsRefusedAndTheHighestPlays) {
    const struct {
        std::uint32_t rate;
        bool plays;
    } rows[] = {{2000000000u, false}, {384001u, false}, {384000u, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.rate);
        const std::string file = dir + "rate" + std::to_string(row.rate) + ".wav";
        ASSERT_TRUE(writeWavClaimingRate(file, row.rate));
        if (!row.plays) {
            expectEveryCallRefused(file, std::to_string(row.rate) + " Hz is above what any device plays");
            continue;
        }
        // Two seconds of frames at 22050 Hz last a little under a quarter of a second at 384 kHz.
        run("file = '" + file + "'");
        EXPECT_NEAR(std::stod(eval("ccexp.AudioEngine:getDuration(ccexp.AudioEngine:play2d(file))")),
                    44100.0 / row.rate, 1e-3);
        EXPECT_NE(eval("cc.SimpleAudioEngine:getInstance():playEffect(file, true)"), "0");
        EXPECT_EQ(AudioEngine::getPlayingAudioCount(), 2);
        AudioEngine::stopAll();
    }
}

// The Lua bindings on OpenAL Soft's null device (no sound card needed; it plays in real time), with a WAV and
// an Ogg Vorbis file made for the test.
#pragma once

#include "CoreBindFixture.h"
#include "FramePump.h"
#include "ScratchFolder.h"
#include "SoundFiles.h"

#include "audio/AudioEngine.h"

#include <cstdlib>
#include <string>

// Set while the process starts, before its first OpenAL call: the null device plays without a sound card.
inline const bool kNullDevice = (::setenv("ALSOFT_DRIVERS", "null", 1), true);

// Long enough for several of the stream's buffers; short enough for quick tests.
const SoundSpec kWav = {"tone.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 22050, 1, 0.6};
const SoundSpec kOgg = {"tone.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 44100, 2, 0.4};
const SoundSpec kBlip = {"blip.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 22050, 1, 0.1};

class AudioTest : public CoreBindTest {
protected:
    void SetUp() override {
        CoreBindTest::SetUp();
        ASSERT_FALSE(dir.empty());
        for (const SoundSpec& spec : {kWav, kOgg, kBlip})
            ASSERT_TRUE(writeSound(dir + spec.name, spec)) << spec.name << ": " << sf_strerror(nullptr);
        run("dir = '" + dir + "'; calls = {}");
        run("function record(id, path) calls[#calls + 1] = id .. '|' .. path end");
    }

    void TearDown() override {
        cocos2d::experimental::AudioEngine::end();
        run("calls = nil; record = nil");
        CoreBindTest::TearDown();
    }

    int playInLua(const SoundSpec& spec, bool loop = false) {
        run(std::string("id = ccexp.AudioEngine:play2d(dir .. '") + spec.name + "', " +
            (loop ? "true" : "false") + ")");
        return std::stoi(eval("id"));
    }

    ScratchFolder folder{"sounds"};
    const std::string& dir = folder.path();
};

// cc.SimpleAudioEngine: its bookkeeping of music and effects on a recording player (volumes, the "all
// effects" forms, ids, unloading, the end), and from scripts on the audio module's real OpenAL device.
#include "AudioFixture.h"

#include "audio/SimpleAudioBridge.h"
#include "audio/SimpleAudioEngine.h"

using cocos2d::experimental::AudioEngine;
using CocosDenshion::SimpleAudioEngine;
using CocosDenshion::SimpleAudioPlayer;
using State = SimpleAudioPlayer::State;

namespace {

// Handles are indexes into `sounds`, starting at 0 as AudioEngine's ids do; "missing.wav" does not play.
class RecordingPlayer : public SimpleAudioPlayer {
public:
    // One entry for each play call that the player accepted: its arguments, and a state that the
    // tests set or check.
    struct Sound {
        std::string path;
        bool loop;
        float volume;
        State state;
    };

    // Every path asked for is recorded, even a refused one; only "missing.wav" answers false.
    bool preload(const std::string& path) override {
        preloaded.push_back(path);
        return path != "missing.wav";
    }
    // The handle is the entry's index; "missing.wav" answers -1 and adds no entry, so the handles
    // stay dense.
    int play(const std::string& path, bool loop, float volume) override {
        if (path == "missing.wav") return -1;
        sounds.push_back({path, loop, volume, State::Playing});
        return static_cast<int>(sounds.size()) - 1;
    }
    // Stopping marks the entry Gone instead of removing it, so later handles keep their indexes.
    // at() throws on a handle the player never gave.
    void stop(int s) override { sounds.at(s).state = State::Gone; }
    // Pause acts only on a Playing sound, and resume only on a Paused one, so a Gone sound is
    // never brought back.
    void pause(int s) override {
        if (sounds.at(s).state == State::Playing) sounds.at(s).state = State::Paused;
    }
    void resume(int s) override {
        if (sounds.at(s).state == State::Paused) sounds.at(s).state = State::Playing;
    }
    // Every call is counted, so a test can tell how many sounds the engine touched.
    void setVolume(int s, float volume) override {
        ++volumeChanges;
        sounds.at(s).volume = volume;
    }
    State state(int s) override { return sounds.at(s).state; }

    std::vector<Sound> sounds;
    std::vector<std::string> preloaded;
    int volumeChanges = 0;
};

class SimpleAudioBookkeeping : public ::testing::Test {
protected:
    // The engine is given this test's player before any call. TearDown ends the engine, then
    // routes it through AudioEngine again for the tests that follow.
    void SetUp() override { SimpleAudioEngine::setPlayer(&player); }
    void TearDown() override {
        SimpleAudioEngine::end();
        cocos2d::experimental::playSimpleAudioThroughAudioEngine();
    }

    // The state of the player's sound for handle `s`.
    State stateOf(int s) { return player.sounds.at(s).state; }

    RecordingPlayer player;
    // Taken when the fixture is built, before SetUp installs the player; a test that calls end()
    // must fetch a new instance.
    SimpleAudioEngine* audio = SimpleAudioEngine::getInstance();
};

}  // namespace

// An effect plays at the effects volume times its own gain (the fifth argument): 0.5 × 0.5 = 0.25.
// Music plays at the music volume, 1.0 here.
TEST_F(SimpleAudioBookkeeping, EffectVolumesAreTheEffectsVolumeTimesTheirGain) {
    audio->setEffectsVolume(0.5f);
    audio->playEffect("a.wav", false, 1.0f, 0.0f, 0.5f);
    audio->playBackgroundMusic("m.ogg", true);
    ASSERT_EQ(player.sounds.size(), 2u);
    EXPECT_FLOAT_EQ(player.sounds[0].volume, 0.25f);
    EXPECT_FLOAT_EQ(player.sounds[1].volume, 1.0f);
    EXPECT_TRUE(player.sounds[1].loop);

    // Each volume changes its own sounds at once, and the gain of an effect stays with it.
    audio->setEffectsVolume(1.0f);
    audio->setBackgroundMusicVolume(0.3f);
    // Raised to 1.0, the effects volume makes the effect 1.0 × 0.5 = 0.5; the music's 0.3 reaches
    // only handle 1.
    EXPECT_FLOAT_EQ(player.sounds[0].volume, 0.5f);
    EXPECT_FLOAT_EQ(player.sounds[1].volume, 0.3f);

    const struct {
        float set;
        float read;
    } clamps[] = {{2.0f, 1.0f}, {-1.0f, 0.0f}, {NAN, 0.0f}, {0.75f, 0.75f}};
    for (const auto& c : clamps) {
        audio->setBackgroundMusicVolume(c.set);
        audio->setEffectsVolume(c.set);
        EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), c.read) << c.set;
        EXPECT_FLOAT_EQ(audio->getEffectsVolume(), c.read) << c.set;
    }
}

TEST_F(SimpleAudioBookkeeping, AllEffectsFormsLeaveTheMusicAlone) {
    // The music is played first, so it holds player handle 0 and the two effects hold handles 1
    // and 2.
    audio->playBackgroundMusic("m.ogg");
    const unsigned a = audio->playEffect("a.wav");
    const unsigned b = audio->playEffect("b.wav");
    // Ids start at 1, so 0 can mean that nothing played.
    EXPECT_EQ(a, 1u) << "ids start at 1";
    EXPECT_EQ(b, 2u);

    // Pausing all effects leaves handle 0, the music, playing.
    audio->pauseAllEffects();
    EXPECT_EQ(stateOf(1), State::Paused);
    EXPECT_EQ(stateOf(2), State::Paused);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    // Resuming one effect by its id touches only b's sound, and leaves a paused until
    // resumeAllEffects.
    audio->resumeEffect(b);
    EXPECT_EQ(stateOf(2), State::Playing);
    audio->resumeAllEffects();
    EXPECT_EQ(stateOf(1), State::Playing);
    audio->stopAllEffects();
    EXPECT_EQ(stateOf(1), State::Gone);
    EXPECT_EQ(stateOf(2), State::Gone);
    EXPECT_EQ(stateOf(0), State::Playing);

    audio->pauseBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying()) << "paused music is not playing";
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    // A new music replaces the old one.
    audio->playBackgroundMusic("n.ogg");
    EXPECT_EQ(stateOf(0), State::Gone);
    // The replacing music took handle 3, and that is the one stopped here.
    audio->stopBackgroundMusic(true);
    EXPECT_EQ(stateOf(3), State::Gone);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
}

TEST_F(SimpleAudioBookkeeping, EndedAndUnknownEffectsAreLeftAlone) {
    // The player refuses the file with -1, and the engine answers 0.
    EXPECT_EQ(audio->playEffect("missing.wav"), 0u) << "0: nothing plays";
    const unsigned a = audio->playEffect("a.wav");
    const unsigned b = audio->playEffect("b.wav");
    const unsigned a2 = audio->playEffect("a.wav");

    // The first one plays to its end: calls with its id reach no sound, and the volume skips it.
    player.sounds[0].state = State::Gone;
    // Handle 0 is Gone, and resuming a Gone sound changes nothing. 12345 was never returned by
    // playEffect.
    audio->resumeEffect(a);
    audio->stopEffect(12345);
    audio->setEffectsVolume(0.5f);
    // Two changes, for b and a2: the effect that has ended gets no volume call.
    EXPECT_EQ(player.volumeChanges, 2);
    EXPECT_EQ(stateOf(1), State::Playing);

    // Unloading a file stops the effects playing it, and only those.
    audio->unloadEffect("a.wav");
    // Only a2 was still playing "a.wav", so it alone is stopped; b, another file, keeps playing.
    EXPECT_EQ(stateOf(2), State::Gone);
    EXPECT_EQ(stateOf(1), State::Playing);
    audio->stopEffect(b);
    EXPECT_EQ(stateOf(1), State::Gone);
    EXPECT_NE(a2, b);

    audio->preloadEffect("a.wav");
    audio->preloadBackgroundMusic(nullptr);
    // A null music path reaches the player as an empty string.
    EXPECT_EQ(player.preloaded, (std::vector<std::string>{"a.wav", ""}));
}

TEST_F(SimpleAudioBookkeeping, EndStopsEverythingAndWithoutAPlayerNothingPlays) {
    audio->playBackgroundMusic("m.ogg", true);
    audio->playEffect("a.wav", true);
    audio->setEffectsVolume(0.2f);
    // end() stops both the looping music and the looping effect.
    SimpleAudioEngine::end();
    EXPECT_EQ(stateOf(0), State::Gone);
    EXPECT_EQ(stateOf(1), State::Gone);
    audio = SimpleAudioEngine::getInstance();
    // The effects volume of 0.2 is not carried over to the new instance.
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 1.0f) << "a new instance starts afresh";

    // Without a player nothing plays, but the volume is still stored and read back.
    SimpleAudioEngine::setPlayer(nullptr);
    EXPECT_EQ(audio->playEffect("a.wav"), 0u);
    audio->playBackgroundMusic("m.ogg");
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->setBackgroundMusicVolume(0.4f);
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 0.4f);
    // Still two: none of the calls after setPlayer(nullptr) reached the recording player.
    EXPECT_EQ(player.sounds.size(), 2u);
}

namespace {

// Scripts' calls on the recording player: what each argument makes of the sound the player is asked for.
class SimpleAudioScriptCalls : public CoreBindTest {
protected:
    void SetUp() override {
        CoreBindTest::SetUp();
        SimpleAudioEngine::setPlayer(&player);
        // The script reaches the same instance through the bindings, with the recording player
        // already in place.
        run("audio = cc.SimpleAudioEngine:getInstance()");
    }
    void TearDown() override {
        // The script's global is dropped before end(), so no script value names the ended
        // instance.
        run("audio = nil");
        SimpleAudioEngine::end();
        cocos2d::experimental::playSimpleAudioThroughAudioEngine();
        CoreBindTest::TearDown();
    }

    State stateOf(int s) { return player.sounds.at(s).state; }

    RecordingPlayer player;
};

}  // namespace

TEST_F(SimpleAudioScriptCalls, PlayEffectTakesEachArgumentInItsPlace) {
    // A pan read in the gain's place (or the other way round) changes the volume the player is asked for.
    const struct {
        const char* call;
        bool loop;
        // Each row gives the loop flag and the volume the player must receive while the effects
        // volume is 0.5.
        float volume;
    } rows[] = {
        {"audio:playEffect('a.wav', true, 1.5, -0.5, 0.25)", true, 0.125f},
        {"audio:playEffect('a.wav', false, 1.5, 0.75)", false, 0.5f},
        {"audio:playEffect('a.wav', true, 0.5)", true, 0.5f},
    };
    run("audio:setEffectsVolume(0.5)");
    for (const auto& row : rows) {
        SCOPED_TRACE(row.call);
        // Clearing makes the row's sound entry 0. Each row ends with stopAllEffects before the
        // next row clears the vector that the handles index.
        player.sounds.clear();
        EXPECT_NE(eval(row.call), "0");
        ASSERT_EQ(player.sounds.size(), 1u);
        EXPECT_EQ(player.sounds[0].path, "a.wav");
        EXPECT_EQ(player.sounds[0].loop, row.loop);
        EXPECT_FLOAT_EQ(player.sounds[0].volume, row.volume);
        run("audio:stopAllEffects()");
    }
}

TEST_F(SimpleAudioScriptCalls, MusicAnswersToTheShortNamesScriptsCall) {
    // The volume is set before playMusic, so the player receives 0.5 with the sound.
    run("audio:preloadMusic('m.ogg'); audio:setMusicVolume(0.5); audio:playMusic('m.ogg', true)");
    EXPECT_EQ(player.preloaded, std::vector<std::string>{"m.ogg"});
    ASSERT_EQ(player.sounds.size(), 1u);
    EXPECT_TRUE(player.sounds[0].loop);
    EXPECT_FLOAT_EQ(player.sounds[0].volume, 0.5f);
    EXPECT_EQ(eval("audio:isMusicPlaying()"), "true");
    EXPECT_EQ(eval("audio:getMusicVolume()"), "0.5");
    EXPECT_EQ(eval("audio:willPlayMusic()"), "true");

    // Rewinding starts the same file again from its beginning; a paused music stays paused.
    run("audio:pauseMusic()");
    EXPECT_EQ(eval("audio:isMusicPlaying()"), "false");
    // The paused handle 0 is stopped, and handle 1 plays the same file, loop flag and volume from
    // the start, but paused.
    run("audio:rewindMusic()");
    ASSERT_EQ(player.sounds.size(), 2u);
    EXPECT_EQ(stateOf(0), State::Gone);
    EXPECT_EQ(player.sounds[1].path, "m.ogg");
    EXPECT_TRUE(player.sounds[1].loop);
    EXPECT_FLOAT_EQ(player.sounds[1].volume, 0.5f);
    EXPECT_EQ(stateOf(1), State::Paused);
    run("audio:resumeMusic()");
    EXPECT_EQ(stateOf(1), State::Playing);
    // A playing music is rewound into a new playing handle, 2.
    run("audio:rewindMusic()");
    EXPECT_EQ(stateOf(2), State::Playing);

    run("audio:stopMusic()");
    EXPECT_EQ(stateOf(2), State::Gone);
    run("audio:rewindMusic()");
    EXPECT_EQ(player.sounds.size(), 3u) << "a stopped music stays silent";
    EXPECT_EQ(errorOf("audio:stopMusic(true, 1)"),
              "cc.SimpleAudioEngine:stopMusic has wrong number of arguments: 2, was expecting 0\n");
    // A number where the loop flag's boolean is expected is a type error, not an argument-count
    // error.
    EXPECT_EQ(errorOf("audio:playMusic('m.ogg', 1)"),
              "invalid arguments in function 'lua_cocos2dx_cocosdenshion_SimpleAudioEngine_playMusic'");
    EXPECT_EQ(errorOf("audio:rewindMusic(1)"),
              "cc.SimpleAudioEngine:rewindMusic has wrong number of arguments: 1, was expecting 0\n");

    SimpleAudioEngine::setPlayer(nullptr);
    // Without a player, willPlayMusic answers false.
    EXPECT_EQ(eval("audio:willPlayMusic()"), "false");
}

// The simple engine on the real null device, through AudioEngine, with the fixture's sound files.
class SimpleAudioTest : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        run("audio = cc.SimpleAudioEngine:getInstance()");
    }
    void TearDown() override {
        run("audio = nil");
        SimpleAudioEngine::end();
        AudioTest::TearDown();
    }
};

TEST_F(SimpleAudioTest, ScriptsPlayMusicAndEffectsOnTheDevice) {
    EXPECT_EQ(eval("tolua.type(audio)"), "cc.SimpleAudioEngine");
    EXPECT_EQ(eval("audio == cc.SimpleAudioEngine:getInstance()"), "true");
    // The loop flag keeps the 0.4 s Ogg playing while the effect is tested.
    run("audio:playBackgroundMusic(dir .. 'tone.ogg', true)");
    EXPECT_EQ(eval("audio:isBackgroundMusicPlaying()"), "true");
    run("effect = audio:playEffect(dir .. 'blip.wav')");
    EXPECT_EQ(eval("effect"), "1");
    // Two AudioEngine sounds: the music and the effect. The effect's id is 1.
    EXPECT_EQ(AudioEngine::getPlayingAudioCount(), 2);

    // A paused effect does not end while paused; resumed, it plays to its end and goes.
    run("audio:pauseEffect(effect)");
    // The existing comment's 0.3 s is pumped while the effect is paused.
    pumpFor(0.3);  // three times the effect's length
    EXPECT_EQ(AudioEngine::getPlayingAudioCount(), 2);
    run("audio:resumeEffect(effect)");
    // Only the effect ends; the looping music stays, so the count drops to 1.
    EXPECT_TRUE(pumpUntil([] { return AudioEngine::getPlayingAudioCount() == 1; }, 5.0));

    run("audio:pauseBackgroundMusic()");
    EXPECT_EQ(eval("audio:isBackgroundMusicPlaying()"), "false");
    run("audio:resumeBackgroundMusic()");
    EXPECT_EQ(eval("audio:isBackgroundMusicPlaying()"), "true");
    run("audio:setBackgroundMusicVolume(0.5); audio:setEffectsVolume(3)");
    // An effects volume of 3 is clamped to 1; the music volume of 0.5 is kept as it is.
    EXPECT_EQ(eval("audio:getBackgroundMusicVolume() .. ' ' .. audio:getEffectsVolume()"), "0.5 1");
    run("audio:stopBackgroundMusic()");
    EXPECT_EQ(eval("audio:isBackgroundMusicPlaying()"), "false");
    // Once the music stops, no AudioEngine sound is left.
    EXPECT_EQ(AudioEngine::getPlayingAudioCount(), 0);

    run("looped = audio:playEffect(dir .. 'blip.wav', true, 1, 0, 0.5)");
    run("audio:stopAllEffects()");
    // stopAllEffects also stops a looping effect with a gain of its own.
    EXPECT_EQ(AudioEngine::getPlayingAudioCount(), 0);
    // A missing file gives the simple engine's 0, not AudioEngine's -1.
    EXPECT_EQ(eval("audio:playEffect(dir .. 'missing.wav')"), "0");
}

// Wrong counts give a "wrong number of arguments" message, wrong types give "invalid arguments",
// and a call with a dot instead of a colon, which has no self, gives "invalid 'self'".
TEST_F(SimpleAudioTest, WrongCallsRaiseTheBindingErrors) {
    const struct {
        const char* code;
        const char* message;
    } cases[] = {
        {"cc.SimpleAudioEngine:getInstance(1)",
         "cc.SimpleAudioEngine:getInstance has wrong number of arguments: 1, was expecting 0\n"},
        {"audio:playEffect()",
         "cc.SimpleAudioEngine:playEffect has wrong number of arguments: 0, was expecting 1\n"},
        {"audio:playEffect('a', false, 1, 0, 1, 9)",
         "cc.SimpleAudioEngine:playEffect has wrong number of arguments: 6, was expecting 1\n"},
        {"audio:stopBackgroundMusic(true, 1)",
         "cc.SimpleAudioEngine:stopBackgroundMusic has wrong number of arguments: 2, was expecting 0\n"},
        {"audio:setEffectsVolume()",
         "cc.SimpleAudioEngine:setEffectsVolume has wrong number of arguments: 0, was expecting 1\n"},
        {"audio:playEffect({})",
         "invalid arguments in function 'lua_cocos2dx_cocosdenshion_SimpleAudioEngine_playEffect'"},
        {"audio:pauseEffect('loud')",
         "invalid arguments in function 'lua_cocos2dx_cocosdenshion_SimpleAudioEngine_pauseEffect'"},
        {"audio:playBackgroundMusic('m.ogg', 1)",
         "invalid arguments in function 'lua_cocos2dx_cocosdenshion_SimpleAudioEngine_playBackgroundMusic'"},
        {"cc.SimpleAudioEngine.stopAllEffects()",
         "invalid 'self' in function 'lua_cocos2dx_cocosdenshion_SimpleAudioEngine_stopAllEffects'"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(errorOf(c.code), c.message) << c.code;
}

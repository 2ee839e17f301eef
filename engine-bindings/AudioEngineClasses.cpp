// The audio engine module's class rows and the plain methods scripts play sounds with.
#include "AudioEngineClasses.h"

#include "BindingSupport.h"
#include "ClassRows.h"

#include "audio/AudioEngine.h"
#include "audio/Volume.h"

using bindings::wrongArgumentCount;
using cocos2d::experimental::AudioEngine;
using cocos2d::experimental::AudioProfile;

namespace {

// A single name for the profile class, used to check play2d's profile argument, to push profiles
// and to build the class row.
const char* const kProfile = "ccexp.AudioProfile";

// Arguments after the class table.

int AudioEngine_play2d(lua_State* L) {
    const char* fn = "lua_cocos2dx_audioengine_AudioEngine_play2d";
    const int n = bindings::argumentCount(L);
    // Accepts one to four arguments after the class table; outside that range the error reports 1
    // as the expected count.
    if (n < 1 || n > 4) return wrongArgumentCount(L, "ccexp.AudioEngine:play2d", n, 1);
    std::string path = bindings::checkString(L, 2, fn);
    // loop defaults to off, and the volume below defaults to full, when left out.
    bool loop = n >= 2 ? bindings::checkBoolean(L, 3, fn) : false;
    // Between silent and full; NaN is silent.
    const double level = n >= 3 ? bindings::checkNumber(L, 4, fn) : 1.0;
    const float volume = cocos2d::clampVolume(level);
    const AudioProfile* profile = nullptr;
    // A fourth argument must be a profile userdata, and anything else fails the call; when it is
    // left out, profile stays null.
    if (n >= 4) {
        tolua_Error err;
        if (!tolua_isusertype(L, 5, kProfile, 0, &err)) return bindings::invalidArguments(L, fn);
        profile = static_cast<const AudioProfile*>(tolua_tousertype(L, 5, nullptr));
    }
    // The returned id names this sound for stop, pause, resume, setVolume, getDuration and
    // getState.
    lua_pushinteger(L, AudioEngine::play2d(path, loop, volume, profile));
    return 1;
}

int AudioEngine_stop(lua_State* L) {
    bindings::expectArgumentCount(L, "ccexp.AudioEngine:stop", 1);
    AudioEngine::stop(bindings::checkInt(L, 2, "lua_cocos2dx_audioengine_AudioEngine_stop"));
    return 0;
}

// void AudioEngine::method(int id), as stop: an id that plays nothing is ignored.
#define SOUND_ID_METHOD(method)                                                                         \
    int AudioEngine_##method(lua_State* L) {                                                            \
        bindings::expectArgumentCount(L, "ccexp.AudioEngine:" #method, 1);                              \
        AudioEngine::method(bindings::checkInt(L, 2, "lua_cocos2dx_audioengine_AudioEngine_" #method)); \
        return 0;                                                                                       \
    }

// Defines AudioEngine_pause and AudioEngine_resume, the names the method table uses.
SOUND_ID_METHOD(pause)
SOUND_ID_METHOD(resume)

#undef SOUND_ID_METHOD

// Between silent and full, as play2d takes it.
int AudioEngine_setVolume(lua_State* L) {
    const char* fn = "lua_cocos2dx_audioengine_AudioEngine_setVolume";
    bindings::expectArgumentCount(L, "ccexp.AudioEngine:setVolume", 2);
    const int id = bindings::checkInt(L, 2, fn);
    const double level = bindings::checkNumber(L, 3, fn);
    AudioEngine::setVolume(id, cocos2d::clampVolume(level));
    return 0;
}

int AudioEngine_stopAll(lua_State* L) {
    bindings::expectArgumentCount(L, "ccexp.AudioEngine:stopAll", 0);
    AudioEngine::stopAll();
    return 0;
}

int AudioEngine_getDuration(lua_State* L) {
    bindings::expectArgumentCount(L, "ccexp.AudioEngine:getDuration", 1);
    int id = bindings::checkInt(L, 2, "lua_cocos2dx_audioengine_AudioEngine_getDuration");
    lua_pushnumber(L, AudioEngine::getDuration(id));
    return 1;
}

int AudioEngine_getState(lua_State* L) {
    bindings::expectArgumentCount(L, "ccexp.AudioEngine:getState", 1);
    int id = bindings::checkInt(L, 2, "lua_cocos2dx_audioengine_AudioEngine_getState");
    // The state enum goes to Lua as its integer value.
    lua_pushinteger(L, static_cast<int>(AudioEngine::getState(id)));
    return 1;
}

int AudioEngine_getDefaultProfile(lua_State* L) {
    bindings::expectArgumentCount(L, "ccexp.AudioEngine:getDefaultProfile", 0);
    tolua_pushusertype(L, AudioEngine::getDefaultProfile(), kProfile);  // the engine's own: never collected
    return 1;
}

const luaL_Reg kAudioEngineMethods[] = {
    {"play2d", AudioEngine_play2d},
    {"stop", AudioEngine_stop},
    {"pause", AudioEngine_pause},
    {"resume", AudioEngine_resume},
    {"setVolume", AudioEngine_setVolume},
    {"stopAll", AudioEngine_stopAll},
    {"getDuration", AudioEngine_getDuration},
    {"getState", AudioEngine_getState},
    {"getDefaultProfile", AudioEngine_getDefaultProfile},
    {nullptr, nullptr},
};

int AudioProfile_new(lua_State* L) {
    bindings::expectArgumentCount(L, "ccexp.AudioProfile:AudioProfile", 0);
    // A new profile, handed to the collector by tolua_register_gc so that Lua frees it, unlike the
    // engine's default profile.
    tolua_pushusertype(L, new AudioProfile(), kProfile);
    tolua_register_gc(L, lua_gettop(L));
    return 1;
}

const luaL_Reg kAudioProfileMethods[] = {{"new", AudioProfile_new}, {nullptr, nullptr}};

// Neither row has a base class; only the profile's row is built by ownedRow.
const bindings::ClassRow kAudioEngineRows[] = {
    bindings::classRow<AudioEngine>("ccexp.AudioEngine", "AudioEngine", "", kAudioEngineMethods),
    bindings::ownedRow<AudioProfile>(kProfile, "AudioProfile", "", kAudioProfileMethods),
};

}  // namespace

int registerAudioEngineGeneratedClasses(lua_State* L) {
    // Registers both rows in the global table and returns what that registration returns.
    return bindings::registerClassRowsInGlobals(L, kAudioEngineRows);
}

// The simple audio module's class row: music and effects by file name, from the engine's one instance.
#include "SimpleAudioClasses.h"

#include "BindingSupport.h"
#include "ClassRows.h"
#include "PlainMethods.h"
#include "tolua_fix.h"

#include "audio/SimpleAudioEngine.h"

using CocosDenshion::SimpleAudioEngine;

namespace {

// The Lua class name that each self check uses and that getInstance pushes under; the PLAIN macros
// below spell the same text as a literal.
const char* const kSimpleAudio = "cc.SimpleAudioEngine";

// The file argument as the engine takes it: a string (or a number, as its text), which stays on the Lua
// stack, and so valid, for the whole call.
const char* fileArgument(lua_State* L, int lo, const char* fn) {
    // Numbers are accepted because lua_tostring converts a number in place to its string form in
    // that slot; for example, 42 becomes "42". The returned pointer therefore refers to a string
    // held on the stack.
    if (lua_type(L, lo) != LUA_TSTRING && lua_type(L, lo) != LUA_TNUMBER) bindings::invalidArguments(L, fn);
    return lua_tostring(L, lo);
}

int SimpleAudioEngine_getInstance(lua_State* L) {
    // Each call pushes the engine's single instance under kSimpleAudio.
    bindings::expectArgumentCount(L, "cc.SimpleAudioEngine:getInstance", 0);
    toluafix_pushusertype(L, SimpleAudioEngine::getInstance(), kSimpleAudio);
    return 1;
}

// Music, under the C++ names and under the short ones scripts call.
#define MUSIC_SETTER(name, method, read)                                                              \
    PLAIN_SETTER_AS(cocosdenshion_SimpleAudioEngine, SimpleAudioEngine, "cc.SimpleAudioEngine", name, \
                    method, read)
// In these macros, name becomes the script-visible method and method is the engine member it
// calls. read converts the argument, and push converts the result.
#define MUSIC_ACTION(name, method) \
    PLAIN_ACTION_AS(cocosdenshion_SimpleAudioEngine, SimpleAudioEngine, "cc.SimpleAudioEngine", name, method)
#define MUSIC_GETTER(name, method, push)                                                              \
    PLAIN_GETTER_AS(cocosdenshion_SimpleAudioEngine, SimpleAudioEngine, "cc.SimpleAudioEngine", name, \
                    method, push)

// Every pair below defines the long name and a short alias over one engine method; for example,
// preloadMusic also calls preloadBackgroundMusic with a file name checked by fileArgument.
MUSIC_SETTER(preloadBackgroundMusic, preloadBackgroundMusic, fileArgument)
MUSIC_SETTER(preloadMusic, preloadBackgroundMusic, fileArgument)
MUSIC_ACTION(pauseBackgroundMusic, pauseBackgroundMusic)
MUSIC_ACTION(pauseMusic, pauseBackgroundMusic)
MUSIC_ACTION(resumeBackgroundMusic, resumeBackgroundMusic)
MUSIC_ACTION(resumeMusic, resumeBackgroundMusic)
MUSIC_ACTION(rewindBackgroundMusic, rewindBackgroundMusic)
MUSIC_ACTION(rewindMusic, rewindBackgroundMusic)
MUSIC_GETTER(willPlayBackgroundMusic, willPlayBackgroundMusic, lua_pushboolean)
MUSIC_GETTER(willPlayMusic, willPlayBackgroundMusic, lua_pushboolean)
MUSIC_GETTER(isBackgroundMusicPlaying, isBackgroundMusicPlaying, lua_pushboolean)
MUSIC_GETTER(isMusicPlaying, isBackgroundMusicPlaying, lua_pushboolean)
MUSIC_GETTER(getBackgroundMusicVolume, getBackgroundMusicVolume, bindings::pushNumber)
MUSIC_GETTER(getMusicVolume, getBackgroundMusicVolume, bindings::pushNumber)
MUSIC_SETTER(setBackgroundMusicVolume, setBackgroundMusicVolume, bindings::checkFloat)
MUSIC_SETTER(setMusicVolume, setBackgroundMusicVolume, bindings::checkFloat)

#undef MUSIC_SETTER
#undef MUSIC_ACTION
#undef MUSIC_GETTER

PLAIN_SETTER(cocosdenshion_SimpleAudioEngine, SimpleAudioEngine, "cc.SimpleAudioEngine", preloadEffect,
             fileArgument)
PLAIN_SETTER(cocosdenshion_SimpleAudioEngine, SimpleAudioEngine, "cc.SimpleAudioEngine", unloadEffect,
             fileArgument)
PLAIN_SETTER(cocosdenshion_SimpleAudioEngine, SimpleAudioEngine, "cc.SimpleAudioEngine", pauseEffect,
             bindings::checkNumberAs<unsigned int>)
PLAIN_SETTER(cocosdenshion_SimpleAudioEngine, SimpleAudioEngine, "cc.SimpleAudioEngine", resumeEffect,
             bindings::checkNumberAs<unsigned int>)
PLAIN_SETTER(cocosdenshion_SimpleAudioEngine, SimpleAudioEngine, "cc.SimpleAudioEngine", stopEffect,
             bindings::checkNumberAs<unsigned int>)
PLAIN_ACTION(cocosdenshion_SimpleAudioEngine, SimpleAudioEngine, "cc.SimpleAudioEngine", pauseAllEffects)
PLAIN_ACTION(cocosdenshion_SimpleAudioEngine, SimpleAudioEngine, "cc.SimpleAudioEngine", resumeAllEffects)
PLAIN_ACTION(cocosdenshion_SimpleAudioEngine, SimpleAudioEngine, "cc.SimpleAudioEngine", stopAllEffects)
PLAIN_GETTER(cocosdenshion_SimpleAudioEngine, SimpleAudioEngine, "cc.SimpleAudioEngine", getEffectsVolume,
             bindings::pushNumber)
PLAIN_SETTER(cocosdenshion_SimpleAudioEngine, SimpleAudioEngine, "cc.SimpleAudioEngine", setEffectsVolume,
             bindings::checkFloat)

// file [, loop]; `fn` and `name` are the Lua name's texts.
int playMusic(lua_State* L, const char* fn, const char* name) {
    auto* self = bindings::self<SimpleAudioEngine>(L, kSimpleAudio, fn);
    const int n = bindings::argumentCount(L);
    // Takes a file alone or a file with loop; any other count is reported with 1 as the expected
    // count.
    if (n < 1 || n > 2) return bindings::wrongArgumentCount(L, name, n, 1);
    const std::string path = bindings::checkString(L, 2, fn);
    // loop defaults to false. The && means checkBoolean reads slot 3 only when a second argument
    // was given.
    const bool loop = n >= 2 && bindings::checkBoolean(L, 3, fn);
    // The path is held in a std::string and passed as its c_str for the length of the call.
    self->playBackgroundMusic(path.c_str(), loop);
    return 0;
}

// [release]
int stopMusic(lua_State* L, const char* fn, const char* name) {
    auto* self = bindings::self<SimpleAudioEngine>(L, kSimpleAudio, fn);
    const int n = bindings::argumentCount(L);
    // Takes no argument or one argument. With none, release is false, so stopMusic() calls
    // stopBackgroundMusic(false); with one, slot 2 must be a boolean.
    if (n > 1) return bindings::wrongArgumentCount(L, name, n, 0);
    self->stopBackgroundMusic(n == 1 && bindings::checkBoolean(L, 2, fn));
    return 0;
}

int cocosdenshion_SimpleAudioEngine_playBackgroundMusic(lua_State* L) {
    // The long and short names share playMusic and differ only in the texts passed for error
    // reports.
    return playMusic(L, PLAIN_FN(cocosdenshion_SimpleAudioEngine, playBackgroundMusic),
                     "cc.SimpleAudioEngine:playBackgroundMusic");
}

int cocosdenshion_SimpleAudioEngine_playMusic(lua_State* L) {
    return playMusic(L, PLAIN_FN(cocosdenshion_SimpleAudioEngine, playMusic),
                     "cc.SimpleAudioEngine:playMusic");
}

int cocosdenshion_SimpleAudioEngine_stopBackgroundMusic(lua_State* L) {
    return stopMusic(L, PLAIN_FN(cocosdenshion_SimpleAudioEngine, stopBackgroundMusic),
                     "cc.SimpleAudioEngine:stopBackgroundMusic");
}

int cocosdenshion_SimpleAudioEngine_stopMusic(lua_State* L) {
    return stopMusic(L, PLAIN_FN(cocosdenshion_SimpleAudioEngine, stopMusic),
                     "cc.SimpleAudioEngine:stopMusic");
}

// file [, loop [, pitch [, pan [, gain]]]]
int cocosdenshion_SimpleAudioEngine_playEffect(lua_State* L) {
    // Arguments after the file are optional and positional; each default applies when fewer are
    // given. For example, playEffect("a.wav", true, 1.5) plays with loop true, pitch 1.5, pan 0
    // and gain 1.
    const char* fn = PLAIN_FN(cocosdenshion_SimpleAudioEngine, playEffect);
    auto* self = bindings::self<SimpleAudioEngine>(L, kSimpleAudio, fn);
    const int n = bindings::argumentCount(L);
    if (n < 1 || n > 5) return bindings::wrongArgumentCount(L, "cc.SimpleAudioEngine:playEffect", n, 1);
    const std::string path = bindings::checkString(L, 2, fn);
    const bool loop = n >= 2 && bindings::checkBoolean(L, 3, fn);
    const float pitch = n >= 3 ? bindings::checkFloat(L, 4, fn) : 1.0f;
    const float pan = n >= 4 ? bindings::checkFloat(L, 5, fn) : 0.0f;
    const float gain = n >= 5 ? bindings::checkFloat(L, 6, fn) : 1.0f;
    // The engine's return value, the effect's id, is pushed as a number; pauseEffect, resumeEffect
    // and stopEffect read such an id back as an unsigned int.
    lua_pushnumber(L, self->playEffect(path.c_str(), loop, pitch, pan, gain));
    return 1;
}

// Stringizes method for the Lua name and pastes it onto the cocosdenshion_SimpleAudioEngine_
// prefix, so each row points at the function the macros above defined under that name.
#define SA_ROW(method) \
    { #method, cocosdenshion_SimpleAudioEngine_##method }

// getInstance is listed by hand because its function, SimpleAudioEngine_getInstance, lacks the
// prefix SA_ROW pastes on.
const luaL_Reg kSimpleAudioMethods[] = {
    {"getInstance", SimpleAudioEngine_getInstance},
    SA_ROW(preloadMusic),
    SA_ROW(playMusic),
    SA_ROW(stopMusic),
    SA_ROW(pauseMusic),
    SA_ROW(resumeMusic),
    SA_ROW(rewindMusic),
    SA_ROW(willPlayMusic),
    SA_ROW(isMusicPlaying),
    SA_ROW(getMusicVolume),
    SA_ROW(setMusicVolume),
    SA_ROW(preloadBackgroundMusic),
    SA_ROW(playBackgroundMusic),
    SA_ROW(stopBackgroundMusic),
    SA_ROW(pauseBackgroundMusic),
    SA_ROW(resumeBackgroundMusic),
    SA_ROW(rewindBackgroundMusic),
    SA_ROW(willPlayBackgroundMusic),
    SA_ROW(isBackgroundMusicPlaying),
    SA_ROW(getBackgroundMusicVolume),
    SA_ROW(setBackgroundMusicVolume),
    SA_ROW(preloadEffect),
    SA_ROW(playEffect),
    SA_ROW(pauseEffect),
    SA_ROW(resumeEffect),
    SA_ROW(stopEffect),
    SA_ROW(pauseAllEffects),
    SA_ROW(resumeAllEffects),
    SA_ROW(stopAllEffects),
    SA_ROW(unloadEffect),
    SA_ROW(getEffectsVolume),
    SA_ROW(setEffectsVolume),
    {nullptr, nullptr},
};

#undef SA_ROW

// The engine's one instance: never collected by Lua.
const bindings::ClassRow kSimpleAudioRows[] = {
    bindings::classRow<SimpleAudioEngine>(kSimpleAudio, "SimpleAudioEngine", "", kSimpleAudioMethods),
};

}  // namespace

// The single row is registered with registerClassRowsInGlobals, and its result is returned as this
// function's result.
int registerSimpleAudioGeneratedClasses(lua_State* L) {
    return bindings::registerClassRowsInGlobals(L, kSimpleAudioRows);
}

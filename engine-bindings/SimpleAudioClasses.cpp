// The simple audio module's class row: music and effects by file name, from the engine's one instance.
#include "SimpleAudioClasses.h"

#include "BindingSupport.h"
#include "ClassRows.h"
#include "LuaNumbers.h"
#include "tolua_fix.h"

#include "audio/SimpleAudioEngine.h"

using CocosDenshion::SimpleAudioEngine;

namespace {

const char* const kSimpleAudio = "cc.SimpleAudioEngine";

#define SA_FN(method) "lua_cocos2dx_cocosdenshion_SimpleAudioEngine_" #method
#define SA_NAME(method) "cc.SimpleAudioEngine:" #method
#define SA_SELF(method) auto* self = bindings::plainSelf<SimpleAudioEngine>(L, kSimpleAudio, SA_FN(method))

// void method()
#define SA_ACTION(method)                                     \
    int SimpleAudioEngine_##method(lua_State* L) {            \
        SA_SELF(method);                                      \
        bindings::expectArgumentCount(L, SA_NAME(method), 0); \
        self->method();                                       \
        return 0;                                             \
    }

// void method(const char* file)
#define SA_FILE(method)                                                   \
    int SimpleAudioEngine_##method(lua_State* L) {                        \
        SA_SELF(method);                                                  \
        bindings::expectArgumentCount(L, SA_NAME(method), 1);             \
        self->method(bindings::checkString(L, 2, SA_FN(method)).c_str()); \
        return 0;                                                         \
    }

// void method(unsigned int effect id)
#define SA_EFFECT(method)                                                                                    \
    int SimpleAudioEngine_##method(lua_State* L) {                                                           \
        SA_SELF(method);                                                                                     \
        bindings::expectArgumentCount(L, SA_NAME(method), 1);                                                \
        self->method(luacore::saturatingTruncate<unsigned int>(bindings::checkNumber(L, 2, SA_FN(method)))); \
        return 0;                                                                                            \
    }

// float getter(), void setter(float)
#define SA_VOLUME(getter, setter)                                \
    int SimpleAudioEngine_##getter(lua_State* L) {               \
        SA_SELF(getter);                                         \
        bindings::expectArgumentCount(L, SA_NAME(getter), 0);    \
        lua_pushnumber(L, self->getter());                       \
        return 1;                                                \
    }                                                            \
    int SimpleAudioEngine_##setter(lua_State* L) {               \
        SA_SELF(setter);                                         \
        bindings::expectArgumentCount(L, SA_NAME(setter), 1);    \
        self->setter(bindings::checkFloat(L, 2, SA_FN(setter))); \
        return 0;                                                \
    }

int SimpleAudioEngine_getInstance(lua_State* L) {
    bindings::expectArgumentCount(L, SA_NAME(getInstance), 0);
    toluafix_pushusertype(L, SimpleAudioEngine::getInstance(), kSimpleAudio);
    return 1;
}

SA_FILE(preloadBackgroundMusic)
SA_ACTION(pauseBackgroundMusic)
SA_ACTION(resumeBackgroundMusic)
SA_VOLUME(getBackgroundMusicVolume, setBackgroundMusicVolume)
SA_FILE(preloadEffect)
SA_FILE(unloadEffect)
SA_EFFECT(pauseEffect)
SA_EFFECT(resumeEffect)
SA_EFFECT(stopEffect)
SA_ACTION(pauseAllEffects)
SA_ACTION(resumeAllEffects)
SA_ACTION(stopAllEffects)
SA_VOLUME(getEffectsVolume, setEffectsVolume)

int SimpleAudioEngine_playBackgroundMusic(lua_State* L) {
    SA_SELF(playBackgroundMusic);
    const int n = bindings::argumentCount(L);
    if (n < 1 || n > 2) return bindings::wrongArgumentCount(L, SA_NAME(playBackgroundMusic), n, 1);
    const std::string path = bindings::checkString(L, 2, SA_FN(playBackgroundMusic));
    const bool loop = n >= 2 && bindings::checkBoolean(L, 3, SA_FN(playBackgroundMusic));
    self->playBackgroundMusic(path.c_str(), loop);
    return 0;
}

int SimpleAudioEngine_stopBackgroundMusic(lua_State* L) {
    SA_SELF(stopBackgroundMusic);
    const int n = bindings::argumentCount(L);
    if (n > 1) return bindings::wrongArgumentCount(L, SA_NAME(stopBackgroundMusic), n, 0);
    self->stopBackgroundMusic(n == 1 && bindings::checkBoolean(L, 2, SA_FN(stopBackgroundMusic)));
    return 0;
}

int SimpleAudioEngine_isBackgroundMusicPlaying(lua_State* L) {
    SA_SELF(isBackgroundMusicPlaying);
    bindings::expectArgumentCount(L, SA_NAME(isBackgroundMusicPlaying), 0);
    lua_pushboolean(L, self->isBackgroundMusicPlaying());
    return 1;
}

// file [, loop [, pitch [, pan [, gain]]]]
int SimpleAudioEngine_playEffect(lua_State* L) {
    const char* fn = SA_FN(playEffect);
    SA_SELF(playEffect);
    const int n = bindings::argumentCount(L);
    if (n < 1 || n > 5) return bindings::wrongArgumentCount(L, SA_NAME(playEffect), n, 1);
    const std::string path = bindings::checkString(L, 2, fn);
    const bool loop = n >= 2 && bindings::checkBoolean(L, 3, fn);
    const float pitch = n >= 3 ? bindings::checkFloat(L, 4, fn) : 1.0f;
    const float pan = n >= 4 ? bindings::checkFloat(L, 5, fn) : 0.0f;
    const float gain = n >= 5 ? bindings::checkFloat(L, 6, fn) : 1.0f;
    lua_pushnumber(L, self->playEffect(path.c_str(), loop, pitch, pan, gain));
    return 1;
}

#define SA_ROW(method) \
    { #method, SimpleAudioEngine_##method }

const luaL_Reg kSimpleAudioMethods[] = {
    SA_ROW(getInstance),
    SA_ROW(preloadBackgroundMusic),
    SA_ROW(playBackgroundMusic),
    SA_ROW(stopBackgroundMusic),
    SA_ROW(pauseBackgroundMusic),
    SA_ROW(resumeBackgroundMusic),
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

// The engine's one instance: never collected by Lua.
const bindings::ClassRow kSimpleAudioRows[] = {
    bindings::classRow<SimpleAudioEngine>(kSimpleAudio, "SimpleAudioEngine", "", kSimpleAudioMethods),
};

}  // namespace

int registerSimpleAudioGeneratedClasses(lua_State* L) {
    return bindings::registerClassRowsInGlobals(L, kSimpleAudioRows);
}

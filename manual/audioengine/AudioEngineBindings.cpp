// ccexp.AudioProfile's properties and ccexp.AudioEngine:setFinishCallback from scripts.
#include "AudioEngineManual.h"

#include "cocos2d/ManualSupport.h"

#include "LuaBasicConversions.h"
#include "LuaNumbers.h"
#include "LuaStack.h"

#include "audio/AudioEngine.h"

#include <memory>
#include <tolua++.h>

using cocos2d::experimental::AudioEngine;
using cocos2d::experimental::AudioProfile;

namespace manual {

namespace {

const char* const kProfile = "ccexp.AudioProfile";

AudioProfile* profileSelf(lua_State* L, const char* property) {
    return bindings::self<AudioProfile>(L, kProfile, property);
}

// Property writes take exactly one value; anything else leaves the profile as it is.
bool oneValue(lua_State* L) {
    return lua_gettop(L) - 1 == 1;
}

int AudioProfile_getName(lua_State* L) {
    lua_pushstring(L, profileSelf(L, "ccexp.AudioProfile.name")->name.c_str());
    return 1;
}

int AudioProfile_setName(lua_State* L) {
    AudioProfile* self = profileSelf(L, "ccexp.AudioProfile.name");
    if (!oneValue(L) || (lua_type(L, 2) != LUA_TSTRING && lua_type(L, 2) != LUA_TNUMBER)) return 0;
    luaToString(L, 2, &self->name);
    return 0;
}

int AudioProfile_getMaxInstances(lua_State* L) {
    lua_pushnumber(L, profileSelf(L, "ccexp.AudioProfile.maxInstances")->maxInstances);
    return 1;
}

// The low 32 bits of the number: -1 reads back as 4294967295.
int AudioProfile_setMaxInstances(lua_State* L) {
    AudioProfile* self = profileSelf(L, "ccexp.AudioProfile.maxInstances");
    if (!oneValue(L)) return 0;
    self->maxInstances =
        static_cast<unsigned int>(luacore::saturatingTruncate<long long>(lua_tonumber(L, 2)));
    return 0;
}

int AudioProfile_getMinDelay(lua_State* L) {
    lua_pushnumber(L, profileSelf(L, "ccexp.AudioProfile.minDelay")->minDelay);
    return 1;
}

int AudioProfile_setMinDelay(lua_State* L) {
    AudioProfile* self = profileSelf(L, "ccexp.AudioProfile.minDelay");
    if (!oneValue(L)) return 0;
    self->minDelay = lua_tonumber(L, 2);
    return 0;
}

// A Lua function the engine calls once when a sound ends. Its reference goes when it has been called or when
// the engine drops the callback uncalled (replaced, sound stopped, no such sound), so none is left behind.
class FinishHandler {
public:
    explicit FinishHandler(int handler) : _handler(handler) {}
    ~FinishHandler() { releaseHandler(_handler); }
    FinishHandler(const FinishHandler&) = delete;
    FinishHandler& operator=(const FinishHandler&) = delete;

    void call(int audioID, const std::string& path) {
        const int handler = _handler;
        _handler = 0;
        cocos2d::LuaStack* stack = currentStack();
        if (handler && stack && stack->getLuaState()) {
            stack->pushInt(audioID);
            stack->pushString(path.c_str(), static_cast<int>(path.size()));
            stack->executeFunctionByHandler(handler, 2);
        }
        releaseHandler(handler);
    }

private:
    int _handler;
};

int AudioEngine_setFinishCallback(lua_State* L) {
    const char* name = "ccexp.AudioEngine:setFinishCallback";
    expectCount(L, CountMessage::SpaceAfterNewline, name, 2);
    int audioID = 0;
    // An id that is no number names no sound: the call is ignored and no function is kept.
    if (!luaToInt32(L, 2, &audioID)) return 0;
    auto handler = std::make_shared<FinishHandler>(refHandler(L, 3));
    AudioEngine::setFinishCallback(audioID,
                                   [handler](int id, const std::string& path) { handler->call(id, path); });
    return 0;
}

const luaL_Reg kAudioEngineManualMethods[] = {
    {"setFinishCallback", AudioEngine_setFinishCallback},
    {nullptr, nullptr},
};

void addProfileProperties(lua_State* L) {
    lua_pushstring(L, kProfile);
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (lua_istable(L, -1)) {
        tolua_variable(L, "name", AudioProfile_getName, AudioProfile_setName);
        tolua_variable(L, "maxInstances", AudioProfile_getMaxInstances, AudioProfile_setMaxInstances);
        tolua_variable(L, "minDelay", AudioProfile_getMinDelay, AudioProfile_setMinDelay);
    }
    lua_pop(L, 1);
}

}  // namespace

int registerAudioEngineManual(lua_State* L) {
    if (!L || !globalsAreTable(L)) return 0;
    addProfileProperties(L);
    addMethods(L, "ccexp.AudioEngine", kAudioEngineManualMethods);
    return 0;
}

}  // namespace manual

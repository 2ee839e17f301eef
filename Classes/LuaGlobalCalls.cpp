// Calls of Lua global functions by name from native code, always protected and stack-neutral.
#include "LuaGlobalCalls.h"

#include "LuaEngine.h"

#include <lua.hpp>

namespace {

struct GlobalCall {
    const char* function;
    const char* text;  // pushed first when set
    int booleans;      // then this many copies of flag (0 or 1)
    bool flag;
    bool called;
};

// Runs protected with the scripts' __G__TRACKBACK__ as message handler, so an error raised anywhere — a
// metamethod of _G or the function itself — reaches it (or the error line) and ends as a failed status
// instead of crossing into native code. A global the scripts do not define is not called.
int callGlobal(lua_State* L) {
    GlobalCall* call = static_cast<GlobalCall*>(lua_touserdata(L, 1));
    lua_getglobal(L, "_G");
    if (!lua_istable(L, -1)) return 0;
    lua_getfield(L, -1, call->function);
    if (lua_isnil(L, -1)) return 0;
    call->called = true;
    int arguments = 0;
    if (call->text) {
        lua_pushstring(L, call->text);
        ++arguments;
    }
    for (int i = 0; i < call->booleans; ++i, ++arguments)
        lua_pushboolean(L, call->flag);
    lua_call(L, arguments, 0);
    return 0;
}

bool runGlobal(GlobalCall call) {
    if (!call.function) return false;
    cocos2d::LuaEngine* engine = cocos2d::LuaEngine::getInstanceIfExists();
    if (!engine || !engine->getLuaStack()) return false;
    lua_State* L = engine->getLuaStack()->getLuaState();
    if (!L) return false;
    const int status = cocos2d::LuaStack::callNativeWithTraceback(L, callGlobal, &call);
    return status == 0 && call.called;
}

}  // namespace

bool CallLuaGlobalFunction(const char* name) {
    return runGlobal({name, nullptr, 0, false, false});
}

bool LuaPlaySound(const char* name) {
    if (!name) return false;
    return runGlobal({"playSound", name, 0, false, false});
}

bool LuaPlayMusic(const char* name, bool loop) {
    if (!name) return false;
    return runGlobal({"playMusic", name, 1, loop, false});
}

void LuaStopMusic(bool flag) {
    runGlobal({"stopMusic", nullptr, 1, flag, false});
}

// The conventions shared by the hand-written bindings.
#include "ManualSupport.h"

#include "LuaBasicConversions.h"
#include "LuaEngine.h"
#include "LuaScriptHandlerMgr.h"
#include "tolua_fix.h"

#include "base/ScriptSupport.h"
#include "base/Types.h"

namespace manual {

// A null state pushes nothing. A null object pushes nil, so the caller still finds exactly one new
// value on the stack.
void pushObject(lua_State* L, cocos2d::Ref* object, const char* type) {
    if (!L) return;
    if (!object) {
        lua_pushnil(L);
        return;
    }
    // Passes the object's _ID and the address of its _luaID, which toluafix uses to find or record
    // the Lua side of this object.
    toluafix_push_object(L, static_cast<int>(object->_ID), &object->_luaID, static_cast<void*>(object), type);
}

int refHandler(lua_State* L, int lo) {
    return toluafix_ref_function(L, lo, 0);
}

void sendObjectCommonEvent(void* object, int handlerType) {
    const int handler = cocos2d::ScriptHandlerMgr::getInstance()->getObjectHandler(object, handlerType);
    // A handler id of 0 means no handler is registered for this object and type.
    if (!handler) return;
    cocos2d::ScriptEngineProtocol* engine = cocos2d::ScriptEngineManager::getScriptEngineIfExists();
    if (!engine) return;
    cocos2d::CommonScriptData data(handler, "");
    cocos2d::ScriptEvent event(cocos2d::kCommonEvent, &data);
    engine->sendEvent(&event);
}

bool blendFuncFromNumbers(lua_State* L, int lo, cocos2d::BlendFunc* out) {
    int src = 0, dst = 0;
    // The output is written only after both values convert. Numbers 1 and 0 at lo and lo + 1 give
    // src 1 and dst 0.
    if (!luaToInt32(L, lo, &src) || !luaToInt32(L, lo + 1, &dst)) return false;
    out->src = static_cast<GLenum>(src);
    out->dst = static_cast<GLenum>(dst);
    return true;
}

cocos2d::LuaStack* currentStack() {
    cocos2d::LuaEngine* engine = cocos2d::LuaEngine::getInstanceIfExists();
    return engine ? engine->getLuaStack() : nullptr;
}

void releaseHandler(int handler) {
    // Id 0 is the "no handler" value from refHandler and is skipped.
    if (handler == 0) return;
    if (cocos2d::LuaEngine* engine = cocos2d::LuaEngine::getInstanceIfExists())
        engine->removeScriptHandler(handler);
}

std::string luaStringOrEmpty(lua_State* L, int lo, const char* def) {
    // The default applies only to an index beyond the top. A nil or table that is present gives
    // "", not def.
    if (lua_gettop(L) < lo) return def ? def : "";
    int type = lua_type(L, lo);
    if (type != LUA_TSTRING && type != LUA_TNUMBER) return "";
    size_t len = 0;
    const char* s = lua_tolstring(L, lo, &len);
    // Copies by length, so strings with embedded zero bytes keep their full text.
    return s ? std::string(s, len) : std::string();
}

}  // namespace manual

// The conventions shared by the hand-written bindings.
#include "ManualSupport.h"

#include "LuaEngine.h"
#include "tolua_fix.h"

namespace manual {

const char* countMessageFormat(CountMessage message) {
    switch (message) {
        case CountMessage::C1:
            return "%s has wrong number of arguments: %d, was expecting %d\n";
        case CountMessage::C2:
            return "%s has wrong number of arguments: %d, was expecting %d \n";
        case CountMessage::C3:
            return "%s has wrong number of arguments: %d, was expecting %d\n ";
        case CountMessage::C4:
            return "%s has wrong number of arguments: %d, was expecting %d";
        case CountMessage::C5:
            return " %s has wrong number of arguments: %d, was expecting %d\n";
        case CountMessage::C6:
            return "%s wrong number of arguments: %d, was expecting %d\n";
        case CountMessage::C7:
            return "%s function of TextureCache has wrong number of arguments: %d, was expecting %d\n";
        case CountMessage::C8:
            return "%s function in Node has wrong number of arguments: %d, was expecting %d\n";
        case CountMessage::C9:
            return "'setBlendFunc' has wrong number of arguments: %d, was expecting %d\n";
        case CountMessage::C10:
            return "create wrong number of arguments: %d, was expecting %d\n";
        case CountMessage::C11Rows:
            return "'alignItemsInRows' has wrong number of arguments in "
                   "tolua_cocos2dx_Menu_alignItemsInRows: %d, "
                   "was expecting %d\n";
        case CountMessage::C11Columns:
            return "'alignItemsInColumns' has wrong number of arguments in "
                   "tolua_cocos2dx_Menu_alignItemsInColumns: %d, was expecting %d\n";
        case CountMessage::C12:
            return "'setTexParameters' function of Texture2D wrong number of arguments: %d, was expecting "
                   "%d\n";
    }
    return "%s has wrong number of arguments: %d, was expecting %d\n";
}

int wrongCount(lua_State* L, CountMessage message, const char* name, int received, int expected) {
    const char* format = countMessageFormat(message);
    switch (message) {
        case CountMessage::C9:
        case CountMessage::C10:
        case CountMessage::C11Rows:
        case CountMessage::C11Columns:
        case CountMessage::C12:
            return luaL_error(L, format, received, expected);
        default:
            return luaL_error(L, format, name ? name : "", received, expected);
    }
}

void pushObject(lua_State* L, cocos2d::Ref* object, const char* type) {
    if (!L) return;
    if (!object) {
        lua_pushnil(L);
        return;
    }
    toluafix_push_object(L, static_cast<int>(object->_ID), &object->_luaID, static_cast<void*>(object), type);
}

int refHandler(lua_State* L, int lo) {
    return toluafix_ref_function(L, lo, 0);
}

cocos2d::LuaStack* currentStack() {
    cocos2d::LuaEngine* engine = cocos2d::LuaEngine::getInstanceIfExists();
    return engine ? engine->getLuaStack() : nullptr;
}

void releaseHandler(int handler) {
    if (handler == 0) return;
    if (cocos2d::LuaEngine* engine = cocos2d::LuaEngine::getInstanceIfExists())
        engine->removeScriptHandler(handler);
}

std::string luaStringOrEmpty(lua_State* L, int lo, const char* def) {
    if (lua_gettop(L) < lo) return def ? def : "";
    int type = lua_type(L, lo);
    if (type != LUA_TSTRING && type != LUA_TNUMBER) return "";
    size_t len = 0;
    const char* s = lua_tolstring(L, lo, &len);
    return s ? std::string(s, len) : std::string();
}

void addMethods(lua_State* L, const char* className, const luaL_Reg* methods) {
    lua_pushstring(L, className);
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (lua_istable(L, -1)) {
        for (const luaL_Reg* m = methods; m && m->name; ++m) {
            lua_pushstring(L, m->name);
            lua_pushcclosure(L, m->func, 0);
            lua_rawset(L, -3);
        }
    }
    lua_pop(L, 1);
}

}  // namespace manual

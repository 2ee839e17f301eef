// The Lua class cc.WebSocket: argument checks and conversions around LuaWebSocket.
#include "LuaWebSocket.h"
#include "NetworkModule.h"

#include "BindingSupport.h"
#include "ClassRows.h"
#include "LuaContainerConversions.h"
#include "LuaNumbers.h"
#include "LuaScriptHandlerMgr.h"
#include "tolua_fix.h"

#include "base/CCArray.h"
#include "base/CCString.h"

#include <lua.hpp>
#include <tolua++.h>

#include <climits>
#include <string>
#include <typeinfo>
#include <vector>

using cocos2d::ScriptHandlerMgr;

namespace manual {

namespace {

const char* const kClass = "cc.WebSocket";

// tolua++'s argument error for the function, from the record a failed test filled.
int argumentError(lua_State* L, const char* function, tolua_Error* err) {
    // The leading #f makes tolua_error add the argument number and the expected type from err to
    // the message. tolua_error raises a Lua error, so the return is not reached.
    const std::string message = std::string("#ferror in function '") + function + "'.";
    tolua_error(L, message.c_str(), err);
    return 0;
}

// tolua++ lets nil pass as a string; a URL, protocol or message must be a real one.
bool isText(lua_State* L, int lo, tolua_Error* err) {
    // Numbers pass because lua_tolstring turns them into text; a protocol given as 13 becomes
    // "13".
    if (lua_type(L, lo) == LUA_TSTRING || lua_type(L, lo) == LUA_TNUMBER) return true;
    err->index = lo;
    err->array = 0;
    err->type = "string";
    return false;
}

std::string textAt(lua_State* L, int lo) {
    size_t len = 0;
    const char* s = lua_tolstring(L, lo, &len);
    // The string is null only for values that isText refuses, and the callers test with isText
    // first.
    return s ? std::string(s, len) : std::string();
}

// tolua++'s user-type test without its pass for nil. tolua_isusertype writes the record only when it fails,
// so a nil refused before it runs must fill the record itself: tolua_error reads it.
bool isObject(lua_State* L, int lo, const char* type, tolua_Error* err) {
    if (!lua_isnil(L, lo)) return tolua_isusertype(L, lo, type, 0, err) != 0;
    err->index = lo;
    err->array = 0;
    err->type = type;
    return false;
}

// A box of the class; one whose object is gone passes, and each function says what it does with it.
bool isSocket(lua_State* L, int lo, tolua_Error* err) {
    return isObject(L, lo, kClass, err);
}

LuaWebSocket* socketAt(lua_State* L, int lo) {
    return static_cast<LuaWebSocket*>(tolua_tousertype(L, lo, nullptr));
}

// Makes the socket, starts it and pushes it under Lua's collector.
int pushNewSocket(lua_State* L, const std::string& url, const std::vector<std::string>& protocols,
                  const std::string& caFile) {
    // Without the class registered, nothing is made and nothing is pushed, so the call returns no
    // value.
    if (!toluafix_isregistered(L, kClass)) return 0;
    auto* socket = new LuaWebSocket();
    // A failed start still gives a socket: the failure reaches its error and close handlers.
    socket->init(*socket, url, &protocols, caFile);
    tolua_pushusertype(L, static_cast<void*>(socket), kClass);
    // From here Lua's collector owns the socket, and its destructor also drops its handlers.
    tolua_register_gc(L, lua_gettop(L));
    return 1;
}

int WebSocket_create(lua_State* L) {
    const int n = lua_gettop(L);
    tolua_Error err;
    // The record is preset because n < 2 refuses the call before any test fills it.
    err.index = 2;  // what a call without the URL lacks
    err.array = 0;
    err.type = "string";
    if (n < 2 || !tolua_isusertable(L, 1, kClass, 0, &err) || !isText(L, 2, &err))
        return argumentError(L, "create", &err);
    std::vector<std::string> protocols;
    std::string caFile;
    // n counts the class table at 1. With three values the third is either a protocol table or a
    // CA file path, as in create(url, {"chat"}) or create(url, "ca.pem"). With two values the
    // socket has no protocols and no CA file, and five or more values fall through to the same
    // result.
    if (n == 3) {
        if (lua_istable(L, 3)) {
            luaToStringVector(L, 3, &protocols);
        } else if (lua_type(L, 3) == LUA_TSTRING || lua_type(L, 3) == LUA_TNUMBER) {
            caFile = textAt(L, 3);
        } else {
            return luaL_error(L,
                              "The second parameter should be a table contains protocols of string type or a "
                              "string indicates ca certificate path!");
        }
    } else if (n == 4) {
        // With four values the table must come before the path.
        if (!tolua_istable(L, 3, 0, &err) || !isText(L, 4, &err)) return argumentError(L, "create", &err);
        luaToStringVector(L, 3, &protocols);
        caFile = textAt(L, 4);
    }
    return pushNewSocket(L, textAt(L, 2), protocols, caFile);
}

int WebSocket_createByAProtocol(lua_State* L) {
    tolua_Error err;
    // tolua_isnoobj at index 4 refuses any argument after the protocol.
    if (!tolua_isusertable(L, 1, kClass, 0, &err) || !isText(L, 2, &err) || !isText(L, 3, &err) ||
        !tolua_isnoobj(L, 4, &err))
        return argumentError(L, "createByAProtocol", &err);
    return pushNewSocket(L, textAt(L, 2), {textAt(L, 3)}, "");
}

int WebSocket_createByProtocolArray(lua_State* L) {
    tolua_Error err;
    if (!tolua_isusertable(L, 1, kClass, 0, &err) || !isText(L, 2, &err) ||
        !isObject(L, 3, "CCArray", &err) || !tolua_isnoobj(L, 4, &err))
        return argumentError(L, "createByProtocolArray", &err);
    std::vector<std::string> protocols;
    auto* array = static_cast<cocos2d::__Array*>(static_cast<cocos2d::Ref*>(tolua_tousertype(L, 3, nullptr)));
    // The loop stops at the first null element and skips elements that are not strings: ["chat",
    // node, "json"] gives {"chat", "json"}.
    for (ssize_t i = 0; array && i < array->count(); ++i) {
        cocos2d::Ref* element = array->getObjectAtIndex(i);
        if (!element) break;
        if (auto* text = dynamic_cast<cocos2d::__String*>(element)) protocols.push_back(text->getCString());
    }
    return pushNewSocket(L, textAt(L, 2), protocols, "");
}

int WebSocket_getReadyState(lua_State* L) {
    tolua_Error err;
    if (!isSocket(L, 1, &err) || !tolua_isnoobj(L, 2, &err)) return argumentError(L, "getReadyState", &err);
    LuaWebSocket* socket = socketAt(L, 1);
    // The result is -1 when the box's object is gone.
    lua_pushnumber(L, socket ? static_cast<int>(socket->getReadyState()) : -1);
    return 1;
}

int WebSocket_close(lua_State* L) {
    tolua_Error err;
    if (!isSocket(L, 1, &err) || !tolua_isnoobj(L, 2, &err)) return argumentError(L, "close", &err);
    if (LuaWebSocket* socket = socketAt(L, 1)) socket->closeAsync();
    return 0;
}

int WebSocket_sendString(lua_State* L) {
    tolua_Error err;
    if (!isSocket(L, 1, &err) || !isText(L, 2, &err) || !tolua_isnoobj(L, 3, &err))
        return argumentError(L, "sendString", &err);
    LuaWebSocket* socket = socketAt(L, 1);
    size_t len = 0;
    const char* bytes = lua_tolstring(L, 2, &len);
    // A box whose object is gone, or a message longer than the unsigned count the binary send
    // takes, sends nothing.
    if (!socket || !bytes || len > UINT_MAX) return 0;
    // A zero byte inside makes it a binary message: a text message ends at its first zero.
    if (std::char_traits<char>::length(bytes) == len)
        socket->send(std::string(bytes, len));
    else
        socket->send(reinterpret_cast<const unsigned char*>(bytes), static_cast<unsigned int>(len));
    return 0;
}

// 16 plus the event type, unchecked: other numbers name types the socket never fires.
int handlerType(lua_State* L, int lo) {
    // Truncation saturates before the add, so a huge Lua number cannot overflow: 0 gives 16
    // (open), 3 gives 19 (error), and anything past INT_MAX is clamped to it.
    const long long type = 16ll + luacore::saturatingTruncate<int>(lua_tonumber(L, lo));
    return static_cast<int>(type > INT_MAX ? INT_MAX : type);
}

int WebSocket_registerScriptHandler(lua_State* L) {
    tolua_Error err;
    if (!isSocket(L, 1, &err) || !toluafix_isfunction(L, 2, "LUA_FUNCTION", 0, &err) ||
        !tolua_isnumber(L, 3, 0, &err) || !tolua_isnoobj(L, 4, &err))
        return argumentError(L, "registerScriptHandler", &err);
    LuaWebSocket* socket = socketAt(L, 1);
    if (!socket) return 0;
    // The function is referenced only after every check has passed, so a refused call leaves no
    // reference.
    const int handler = toluafix_ref_function(L, 2, 0);
    ScriptHandlerMgr::getInstance()->addObjectHandler(socket, handler, handlerType(L, 3));
    return 0;
}

int WebSocket_unregisterScriptHandler(lua_State* L) {
    tolua_Error err;
    if (!isSocket(L, 1, &err) || !tolua_isnumber(L, 2, 0, &err) || !tolua_isnoobj(L, 3, &err))
        return argumentError(L, "unregisterScriptHandler", &err);
    if (LuaWebSocket* socket = socketAt(L, 1))
        ScriptHandlerMgr::getInstance()->removeObjectHandler(socket, handlerType(L, 2));
    return 0;
}

int get_url(lua_State* L) {
    tolua_Error err;
    // tolua_error raises a Lua error, so a wrong self never reaches the reads below.
    if (!isSocket(L, 1, &err)) tolua_error(L, "invalid 'self' in accessing variable 'url'", nullptr);
    LuaWebSocket* socket = socketAt(L, 1);
    // A box whose object is gone reads as the empty string.
    const std::string url = socket ? socket->getUrl() : std::string();
    lua_pushlstring(L, url.data(), url.size());
    return 1;
}

int get_protocol(lua_State* L) {
    tolua_Error err;
    if (!isSocket(L, 1, &err)) tolua_error(L, "invalid 'self' in accessing variable 'protocol'", nullptr);
    LuaWebSocket* socket = socketAt(L, 1);
    const std::string protocol = socket ? socket->getProtocol() : std::string();
    lua_pushlstring(L, protocol.data(), protocol.size());
    return 1;
}

const luaL_Reg kMethods[] = {
    {"create", WebSocket_create},
    {"createByAProtocol", WebSocket_createByAProtocol},
    {"createByProtocolArray", WebSocket_createByProtocolArray},
    {"getReadyState", WebSocket_getReadyState},
    {"close", WebSocket_close},
    {"sendString", WebSocket_sendString},
    {nullptr, nullptr},
};

// These are added by registerWebSocketManualMethods onto the class table that
// registerWebSocketClass made, and registerNetworkModule runs the two in that order.
const luaL_Reg kManualMethods[] = {
    {"registerScriptHandler", WebSocket_registerScriptHandler},
    {"unregisterScriptHandler", WebSocket_unregisterScriptHandler},
    {nullptr, nullptr},
};

// Both properties are read-only, with no setter.
const bindings::ClassProperty kProperties[] = {
    {"url", get_url, nullptr},
    {"protocol", get_protocol, nullptr},
    {nullptr, nullptr, nullptr},
};

const bindings::ClassRow kRows[] = {
    bindings::ownedRow<LuaWebSocket>(kClass, "WebSocket", "", kMethods, kProperties),
};

}  // namespace

int registerWebSocketClass(lua_State* L) {
    // A null state registers nothing and returns 0.
    if (!L) return 0;
    bindings::registerClassRows(L, kRows);
    return 1;
}

int registerWebSocketManualMethods(lua_State* L) {
    if (!L) return 0;
    bindings::addMethods(L, kClass, kManualMethods);
    return 1;
}

}  // namespace manual

// The Lua class cc.XMLHttpRequest: argument checks and conversions around LuaMinXmlHttpRequest.
#include "LuaMinXmlHttpRequest.h"
#include "NetworkModule.h"

#include "cocos2d/ManualSupport.h"
#include "ClassRows.h"
#include "LuaNumbers.h"
#include "LuaScriptHandlerMgr.h"
#include "tolua_fix.h"

#include <lua.hpp>
#include <tolua++.h>

#include <string>
#include <typeinfo>

using cocos2d::ScriptHandlerMgr;

namespace manual {

namespace {

// The Lua class name used both to check the receiver and to tag new objects, so the two cannot
// disagree.
const char* const kClass = "cc.XMLHttpRequest";

// Checks that argument 1 is a cc.XMLHttpRequest and returns it; `name` is the function reported if
// the check fails.
LuaMinXmlHttpRequest* self(lua_State* L, const char* name) {
    return checkSelf<LuaMinXmlHttpRequest>(L, kClass, name);
}

// The count message of this class, naming the function.
int wrongCount(lua_State* L, const char* function, int received, int expected) {
    // Fills in this class's wording, so that each method below only passes its own name and its
    // expected and received counts.
    return manual::wrongCount(L, CountMessage::XMLHttpRequestQuotedWithoutHas, function, received, expected);
}

// A string or number argument as its bytes; "" for anything else.
std::string textOrEmpty(lua_State* L, int lo) {
    // Lua turns a number into its text here, so 42 becomes "42". The length is taken explicitly,
    // so zero bytes inside a string are kept.
    if (lua_type(L, lo) != LUA_TSTRING && lua_type(L, lo) != LUA_TNUMBER) return std::string();
    size_t len = 0;
    const char* s = lua_tolstring(L, lo, &len);
    return std::string(s, len);
}

// Garbage-collection hook: releases the reference that `XMLHttpRequest_new` made for Lua. The
// userdata is read back as a `cocos2d::Ref*`, the same pointer type it was pushed as.
int collect(lua_State* L) {
    auto* request = static_cast<cocos2d::Ref*>(tolua_tousertype(L, 1, nullptr));
    if (request) request->release();
    return 0;
}

// Takes no arguments besides the class. It returns nothing if the class table is not registered
// yet.
int XMLHttpRequest_new(lua_State* L) {
    const int argc = argumentCount(L);
    if (argc != 0) return manual::wrongCount(L, CountMessage::SpaceBeforeNewline, "XMLHttpRequest", argc, 0);
    if (!toluafix_isregistered(L, kClass)) return 0;
    auto* request = new LuaMinXmlHttpRequest();
    // The pointer is pushed as its `Ref` base, because `collect` casts it straight back to `Ref*`.
    // Pushing the derived pointer could give a different address.
    tolua_pushusertype(L, static_cast<void*>(static_cast<cocos2d::Ref*>(request)), kClass);
    // Ties the userdata to `collect`, so the request is released when Lua collects it.
    tolua_register_gc(L, lua_gettop(L));
    return 1;
}

// The method and URL are arguments 2 and 3; a value that is not a string or number becomes "".
int XMLHttpRequest_open(lua_State* L) {
    LuaMinXmlHttpRequest* request = self(L, "open");
    const int argc = argumentCount(L);
    if (argc < 2) return wrongCount(L, "open", argc, 2);
    // A third argument (asynchronous or not) changes nothing: every request completes through the handler.
    request->open(textOrEmpty(L, 2), textOrEmpty(L, 3));
    return 0;
}

// Only a single string or number argument becomes the body. No argument, nil, a table, or two or
// more arguments all send without a body.
int XMLHttpRequest_send(lua_State* L) {
    LuaMinXmlHttpRequest* request = self(L, "send");
    if (argumentCount(L) == 1 && (lua_type(L, 2) == LUA_TSTRING || lua_type(L, 2) == LUA_TNUMBER)) {
        const std::string body = textOrEmpty(L, 2);
        request->send(&body);
    } else {
        request->send(nullptr);
    }
    return 0;
}

// A call with arguments is ignored without an error.
int XMLHttpRequest_abort(lua_State* L) {
    LuaMinXmlHttpRequest* request = self(L, "abort");
    if (argumentCount(L) == 0) request->abort();
    return 0;
}

int XMLHttpRequest_setRequestHeader(lua_State* L) {
    LuaMinXmlHttpRequest* request = self(L, "setRequestHeader");
    const int argc = argumentCount(L);
    if (argc != 2) return wrongCount(L, "setRequestHeader", argc, 2);
    // Both the name and the value go through `textOrEmpty`, so non-text values arrive as "". A
    // false answer is raised as a Lua error.
    if (!request->setRequestHeader(textOrEmpty(L, 2), textOrEmpty(L, 3)))
        return luaL_error(L,
                          "'setRequestHeader' function of XMLHttpRequest: a header name or value holds a "
                          "carriage return, a line feed or a zero byte");
    return 0;
}

int XMLHttpRequest_getAllResponseHeaders(lua_State* L) {
    LuaMinXmlHttpRequest* request = self(L, "getAllResponseHeaders");
    const int argc = argumentCount(L);
    if (argc != 0) return wrongCount(L, "getAllResponseHeaders", argc, 0);
    const std::string all = request->getAllResponseHeaders();
    // The length is passed explicitly, so header text containing zero bytes reaches Lua whole.
    lua_pushlstring(L, all.data(), all.size());
    return 1;
}

int XMLHttpRequest_getResponseHeader(lua_State* L) {
    LuaMinXmlHttpRequest* request = self(L, "getResponseHeader");
    const int argc = argumentCount(L);
    if (argc != 1) return wrongCount(L, "getResponseHeader", argc, 1);
    const std::string* value = request->getResponseHeader(textOrEmpty(L, 2));
    // A null pointer means the header is absent, which Lua sees as nil; an empty header value
    // stays "".
    if (value)
        lua_pushlstring(L, value->data(), value->size());
    else
        lua_pushnil(L);
    return 1;
}

int XMLHttpRequest_registerScriptHandler(lua_State* L) {
    LuaMinXmlHttpRequest* request = self(L, "registerScriptHandler");
    const int argc = argumentCount(L);
    if (argc != 1) return wrongCount(L, "registerScriptHandler", argc, 1);
    // Keeps a reference to the function at argument 2. The script-handler manager then calls it on
    // each ready-state change of this object.
    const int handler = refHandler(L, 2);
    ScriptHandlerMgr::getInstance()->addObjectHandler(request, handler,
                                                      ScriptHandlerMgr::HANDLER_XMLHTTPREQUEST_READY_STATE);
    return 0;
}

int XMLHttpRequest_unregisterScriptHandler(lua_State* L) {
    LuaMinXmlHttpRequest* request = self(L, "unregisterScriptHandler");
    const int argc = argumentCount(L);
    if (argc != 0) return wrongCount(L, "unregisterScriptHandler", argc, 0);
    // Removes only the ready-state handler of this object; calling it with none registered is
    // accepted.
    ScriptHandlerMgr::getInstance()->removeObjectHandler(
        request, ScriptHandlerMgr::HANDLER_XMLHTTPREQUEST_READY_STATE);
    return 0;
}

// Properties. A getter is called with the object alone, a setter with the object and the new value.

int get_readyState(lua_State* L) {
    lua_pushinteger(L, self(L, "readyState")->getReadyState());
    return 1;
}

int get_status(lua_State* L) {
    lua_pushinteger(L, self(L, "status")->getStatus());
    return 1;
}

int get_statusText(lua_State* L) {
    // Pushed as a C string, so the text stops at its first zero byte.
    lua_pushstring(L, self(L, "statusText")->getStatusText().c_str());
    return 1;
}

int get_responseText(lua_State* L) {
    const std::string& body = self(L, "responseText")->getResponseBody();
    lua_pushlstring(L, body.data(), body.size());
    return 1;
}

int get_response(lua_State* L) {
    LuaMinXmlHttpRequest* request = self(L, "response");
    const std::string& body = request->getResponseBody();
    // `complete` needs both the DONE state and no error; until then JSON and array-buffer
    // responses give no value, which Lua reads as nil.
    const bool complete = request->getReadyState() == LuaMinXmlHttpRequest::DONE && !request->hasError();
    switch (request->getResponseType()) {
        case LuaMinXmlHttpRequest::JSON:
            if (!complete) return 0;
            lua_pushlstring(L, body.data(), body.size());
            return 1;
        case LuaMinXmlHttpRequest::ARRAY_BUFFER:
            // One integer per byte, 0 to 255, in order.
            if (!complete || body.size() > static_cast<size_t>(INT32_MAX) || !lua_checkstack(L, 2)) return 0;
            lua_createtable(L, static_cast<int>(body.size()), 0);
            for (size_t i = 0; i < body.size(); ++i) {
                lua_pushinteger(L, static_cast<unsigned char>(body[i]));
                lua_rawseti(L, -2, static_cast<int>(i + 1));
            }
            return 1;
        // Any other response type returns the raw body as a string, whatever the ready state.
        default:
            lua_pushlstring(L, body.data(), body.size());
            return 1;
    }
}

int get_responseType(lua_State* L) {
    lua_pushnumber(L, self(L, "responseType")->getResponseType());
    return 1;
}

int set_responseType(lua_State* L) {
    LuaMinXmlHttpRequest* request = self(L, "setResponseType");
    const int argc = argumentCount(L);
    if (argc != 1) return wrongCount(L, "setResponseType", argc, 1);
    // Lua numbers are doubles, so the value is narrowed to an int by truncation, e.g. 2.9 becomes
    // 2.
    request->setResponseType(luacore::saturatingTruncate<int>(lua_tonumber(L, 2)));
    return 0;
}

int get_timeout(lua_State* L) {
    lua_pushnumber(L, self(L, "timeout")->getTimeout());
    return 1;
}

int set_timeout(lua_State* L) {
    LuaMinXmlHttpRequest* request = self(L, "setTimeout");
    const int argc = argumentCount(L);
    if (argc != 1) return wrongCount(L, "setTimeout", argc, 1);
    // Narrowed to unsigned int the same way as the response type.
    request->setTimeout(luacore::saturatingTruncate<unsigned int>(lua_tonumber(L, 2)));
    return 0;
}

int get_withCredentials(lua_State* L) {
    lua_pushboolean(L, self(L, "withCredentials")->getWithCredentials());
    return 1;
}

int set_withCredentials(lua_State* L) {
    LuaMinXmlHttpRequest* request = self(L, "setWithCredentials");
    const int argc = argumentCount(L);
    if (argc != 1) return wrongCount(L, "setWithCredentials", argc, 1);
    // Only nil and false give false; 0 and "" count as true in Lua.
    request->setWithCredentials(lua_toboolean(L, 2) != 0);
    return 0;
}

// A null setter makes the property read-only. The all-null row ends the table.
const bindings::ClassProperty kProperties[] = {
    {"responseType", get_responseType, set_responseType},
    {"withCredentials", get_withCredentials, set_withCredentials},
    {"timeout", get_timeout, set_timeout},
    {"readyState", get_readyState, nullptr},
    {"status", get_status, nullptr},
    {"statusText", get_statusText, nullptr},
    {"responseText", get_responseText, nullptr},
    {"response", get_response, nullptr},
    {nullptr, nullptr, nullptr},
};

// `new` sits among the instance methods, so scripts call cc.XMLHttpRequest.new(); the null row
// ends the list.
const luaL_Reg kMethods[] = {
    {"new", XMLHttpRequest_new},
    {"open", XMLHttpRequest_open},
    {"send", XMLHttpRequest_send},
    {"abort", XMLHttpRequest_abort},
    {"setRequestHeader", XMLHttpRequest_setRequestHeader},
    {"getAllResponseHeaders", XMLHttpRequest_getAllResponseHeaders},
    {"getResponseHeader", XMLHttpRequest_getResponseHeader},
    {"registerScriptHandler", XMLHttpRequest_registerScriptHandler},
    {"unregisterScriptHandler", XMLHttpRequest_unregisterScriptHandler},
    {nullptr, nullptr},
};

// Names the class, its base cc.Ref, the C++ type it stands for, `collect` as its collector, and
// both tables above.
const bindings::ClassRow kRows[] = {
    {kClass, "XMLHttpRequest", "cc.Ref", &typeid(LuaMinXmlHttpRequest), collect, kMethods, kProperties},
};

}  // namespace

// Returns 0 only when there is no Lua state; otherwise it registers the class and returns 1.
int registerXMLHttpRequestClass(lua_State* L) {
    if (!L) return 0;
    bindings::registerClassRows(L, kRows);
    return 1;
}

}  // namespace manual

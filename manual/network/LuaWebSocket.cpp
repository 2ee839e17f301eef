// LuaWebSocket: the four notifications as calls of the socket's Lua handlers.
#include "LuaWebSocket.h"

#include "LuaEngine.h"
#include "cocos2d/ManualSupport.h"

#include "LuaScriptHandlerMgr.h"

#include "base/ScriptSupport.h"

#include <climits>

using cocos2d::ScriptHandlerMgr;
using cocos2d::network::WebSocket;

namespace {

// The handler is called with the empty string; the socket may be deleted inside the call.
void sendCommonEvent(WebSocket* ws, int type) {
    // The socket is set up as its own delegate, so ws is normally this same object; a WebSocket of
    // another class gets no event.
    auto* socket = dynamic_cast<LuaWebSocket*>(ws);
    if (!socket) return;
    manual::sendObjectCommonEvent(socket, type);
}

}  // namespace

// The socket's handlers and their functions go with it, so a later lookup finds none.
LuaWebSocket::~LuaWebSocket() {
    ScriptHandlerMgr::getInstance()->removeObjectAllHandlers(this);
}

void LuaWebSocket::onOpen(WebSocket* ws) {
    sendCommonEvent(ws, ScriptHandlerMgr::HANDLER_WEBSOCKET_OPEN);
}

void LuaWebSocket::onMessage(WebSocket* ws, const WebSocket::Data& data) {
    auto* socket = dynamic_cast<LuaWebSocket*>(ws);
    if (!socket) return;
    const int handler = ScriptHandlerMgr::getInstance()->getObjectHandler(
        socket, ScriptHandlerMgr::HANDLER_WEBSOCKET_MESSAGE);
    // Without a handler, or with a length that int cannot hold, the message is dropped; both the
    // string push and the table creation take an int length.
    if (handler <= 0 || !data.bytes || data.len < 0 || data.len > INT_MAX) return;
    cocos2d::LuaEngine* engine = cocos2d::LuaEngine::getInstanceIfExists();
    cocos2d::LuaStack* stack = engine ? engine->getLuaStack() : nullptr;
    lua_State* L = stack ? stack->getLuaState() : nullptr;
    if (!L) return;
    if (!data.isBinary) {
        stack->pushString(data.bytes, static_cast<int>(data.len));
    } else {
        // One integer per byte, 0 to 255, in order.
        if (!lua_checkstack(L, 2)) return;
        lua_createtable(L, static_cast<int>(data.len), 0);
        for (ssize_t i = 0; i < data.len; ++i) {
            lua_pushinteger(L, static_cast<unsigned char>(data.bytes[i]));
            lua_rawseti(L, -2, static_cast<int>(i + 1));
        }
    }
    // The handler receives the single pushed value, either a string or a byte table.
    stack->executeFunctionByHandler(handler, 1);
}

void LuaWebSocket::onClose(WebSocket* ws) {
    sendCommonEvent(ws, ScriptHandlerMgr::HANDLER_WEBSOCKET_CLOSE);
}

// The error code is not passed on; the handler gets the same call as for the other events.
void LuaWebSocket::onError(WebSocket* ws, const WebSocket::ErrorCode&) {
    sendCommonEvent(ws, ScriptHandlerMgr::HANDLER_WEBSOCKET_ERROR);
}

// LuaWebSocket: the engine WebSocket behind cc.WebSocket, its own delegate, forwarding to the Lua handlers.
#pragma once

#include "network/WebSocket.h"

// Owned by Lua: the collector deletes it. The handlers are those registered for the object under the types
// 16 (open) to 19 (error).
class LuaWebSocket : public cocos2d::network::WebSocket, public cocos2d::network::WebSocket::Delegate {
public:
    ~LuaWebSocket() override;

    void onOpen(cocos2d::network::WebSocket* ws) override;
    void onMessage(cocos2d::network::WebSocket* ws, const cocos2d::network::WebSocket::Data& data) override;
    void onClose(cocos2d::network::WebSocket* ws) override;
    void onError(cocos2d::network::WebSocket* ws,
                 const cocos2d::network::WebSocket::ErrorCode& error) override;
};

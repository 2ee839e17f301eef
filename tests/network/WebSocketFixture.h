// A Lua state with a local WebSocket peer and Lua helpers that log every notification of a socket.
#pragma once

#include "NetworkFixture.h"
#include "LuaLog.h"

#include "TestHooks.h"

#include <cstddef>

// `kind` is the peer's: a well-behaved WebSocket server, or the raw one that breaks connections on purpose.
template <LocalServer::Kind kind>
class WebSocketPeerTest : public ServedNetworkTest<kind> {
protected:
    void SetUp() override {
        ServedNetworkTest<kind>::SetUp();
        if (this->HasFatalFailure()) return;
        // Every notification of a socket goes to its log: "open", "close", "error", the text of a text
        // message, "bin:" and the bytes of a binary one.
        this->run(R"(
            function watch(ws)
                local log = {}
                local function add(entry) log[#log + 1] = entry end
                ws:registerScriptHandler(function() add('open') end, 0)
                ws:registerScriptHandler(function(m)
                    if type(m) == 'table' then add('bin:' .. table.concat(m, ',')) else add(m) end
                end, 1)
                ws:registerScriptHandler(function() add('close') end, 2)
                ws:registerScriptHandler(function() add('error') end, 3)
                return log
            end
            function connect(path, ...)
                local ws = cc.WebSocket:create(path:find('://') and path or base .. path, ...)
                return ws, watch(ws)
            end)");
        lua_register(this->L, "joined", luaJoined);
    }

    // Waits, stepping no frame, until the service threads have handed `n` notifications to the main thread.
    static bool waitQueued(std::size_t n) {
        return waitUntil([n] { return cocos2d::testhooks::queuedCrossThreadFunctions() >= n; });
    }
};

using WebSocketTest = WebSocketPeerTest<LocalServer::Kind::WebSocket>;

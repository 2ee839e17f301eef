// A Lua state with a local WebSocket server and Lua helpers that log every notification of a socket.
#pragma once

#include "NetworkFixture.h"

#include "TestHooks.h"

#include <cstddef>

class WebSocketTest : public ServedNetworkTest<LocalServer::Kind::WebSocket> {
protected:
    void SetUp() override {
        ServedNetworkTest::SetUp();
        if (HasFatalFailure()) return;
        // Every notification of a socket goes to its log: "open", "close", "error", the text of a text
        // message, "bin:" and the bytes of a binary one.
        run(R"(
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
            end
            function joined(log) return table.concat(log, '|') end)");
    }

    // Waits, stepping no frame, until the service threads have handed `n` notifications to the main thread.
    static bool waitQueued(std::size_t n) {
        return waitUntil([n] { return cocos2d::testhooks::queuedCrossThreadFunctions() >= n; });
    }
};

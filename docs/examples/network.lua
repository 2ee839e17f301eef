-- Example: an HTTP request, then a WebSocket that sends a line and hears it echoed back, against the peers
-- whose addresses the environment gives (tools/example_peers.py starts both: /echo answers with the request).
local director = cc.Director:getInstance()
local httpUrl = os.getenv("EXAMPLE_HTTP_URL") or "http://127.0.0.1:8080"
local wsUrl = os.getenv("EXAMPLE_WS_URL") or "ws://127.0.0.1:8081"

local function check(condition, what)
    if not condition then
        director:endToLua()
        error("network example: " .. what, 2)
    end
end

local socket -- kept here: Lua owns the socket, and collecting it would close it

local function openSocket()
    socket = cc.WebSocket:create(wsUrl)
    socket:registerScriptHandler(function()
        socket:sendString("hello from the lobby")
    end, 0) -- open
    socket:registerScriptHandler(function(message)
        check(message == "hello from the lobby", "the echo is the line sent")
        socket:close()
    end, 1) -- message
    socket:registerScriptHandler(function()
        check(socket:getReadyState() == 3, "the socket is closed")
        release_print("example ok")
        director:endToLua()
    end, 2) -- close
    socket:registerScriptHandler(function()
        check(false, "the WebSocket failed")
    end, 3) -- error
end

local request = cc.XMLHttpRequest:new()
request.responseType = 0 -- a string
request:open("GET", httpUrl .. "/echo?from=example")
request:setRequestHeader("X-Example", "list")
request:registerScriptHandler(function()
    check(request.readyState == 4 and request.status == 200, "HTTP status " .. request.status)
    check(request.response:find("GET /echo?from=example", 1, true) == 1, "the peer saw the request line")
    check(request.response:find("X-Example: list", 1, true) ~= nil, "the peer saw the header")
    check(request:getResponseHeader("X-Reply") == " one\r", "the reply's header, as it came")
    openSocket()
end)
request:send()

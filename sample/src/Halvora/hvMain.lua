-- The sample project's main script: shows that the program started, and ends by itself when asked to.

-- release_print reaches the program's output in every build; print only in debug builds.
local say = release_print or print

say("hvMain: the main script runs")

local director = cc.Director:getInstance()
local scene = director:getRunningScene()

-- Something on the scene: a layer holding one named node.
local layer = cc.Layer:create()
local marker = cc.Node:create()
marker:setName("sample-marker")
marker:setPosition(640, 360)
layer:addChild(marker)
scene:addChild(layer)
say(string.format("hvMain: the scene holds %d child(ren); the marker sits at (%d, %d)", scene:getChildrenCount(),
    marker:getPositionX(), marker:getPositionY()))

local writable = cc.FileUtils:getInstance():getWritablePath()
say("hvMain: the writable folder is " .. writable)

-- Closing the window goes on as usual: returning without an error would keep it open.
function OnCloseWin32()
    say("hvMain: the window is closing")
    error("let the window close")
end

-- The game connection, when run.sh started the demonstration server: log on with a record laid out by its
-- depict text, read the server's answer back into a table, and take a compressed packet.
local server = os.getenv("HALVORA_SAMPLE_SERVER")
if server and cs and cs.Socket then
    local host, port = server:match("^([^:]+):(%d+)$")
    local Logon = "int userId\nchar password[33]"
    local Profile = "int userId\nint level\ndouble gold\nchar name[16]"
    local sock = cs.Socket:create()
    sock:setCallBack(
        function(code)
            say("hvMain: connected to the game server, code " .. tostring(code))
            if code == 0 then sock:SendDataT(1, 1, {userId = 1001, password = "demo"}, Logon) end
        end,
        function(main, sub, data, size)
            if main == 1 and sub == 2 then
                local profile = gg.BufToTable(data, size, Profile)
                say(string.format("hvMain: profile of %s: level %d, gold %.1f", profile.name, profile.level,
                    profile.gold))
            elseif main == 1 and sub == 3 then
                say(string.format("hvMain: a compressed packet of %d bytes: %q", size, data:sub(1, 40)))
                sock:close(false)
                say("hvMain: the game connection is closed")
            end
        end,
        function() say("hvMain: the server closed the connection") end)
    sock:connect(host, tonumber(port))
end

-- Without a display the demonstration ends by itself after the given number of seconds.
local seconds = tonumber(os.getenv("HALVORA_SAMPLE_SECONDS") or "")
local ticks = 0
local entry
entry = director:getScheduler():scheduleScriptFunc(function()
    ticks = ticks + 1
    say(string.format("hvMain: still running, second %d", ticks))
    if seconds and ticks >= seconds then
        director:getScheduler():unscheduleScriptEntry(entry)
        say("hvMain: the demonstration is over")
        director:endToLua()
    end
end, 1.0, false)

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

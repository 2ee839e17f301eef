-- A screen with a sprite, a label and a button; pressing the button changes the label.
local director = cc.Director:getInstance()
local screen = cc.Layer:create()
local size = director:getWinSize()

local badge = cc.Sprite:create("badge.png")
badge:setPosition(size.width / 2, size.height / 2 + 60)
screen:addChild(badge)

local label = cc.Label:createWithSystemFont("Welcome", "Arial", 24)
label:setPosition(size.width / 2, size.height / 2)
screen:addChild(label)

local button = cc.MenuItemFont:create("Play")
button:registerScriptTapHandler(function(tag, item)
    label:setString("Playing")
end)
local menu = cc.Menu:create(button)
menu:setPosition(size.width / 2, size.height / 2 - 60)
screen:addChild(menu)

director:getRunningScene():addChild(screen)

local frames = 0
local entry
entry = director:getScheduler():scheduleScriptFunc(function()
    frames = frames + 1
    if frames < 3 then return end
    director:getScheduler():unscheduleScriptEntry(entry)
    button:activate()
    assert(badge:getContentSize().width == 32, "the sprite has the image's size")
    assert(label:getString() == "Playing", "the button's handler ran")
    release_print("example ok")
    director:endToLua()
end, 0, false)

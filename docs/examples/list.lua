-- Example: a list view of rows made from a model row, a header put in front, and a jump to the last row
-- that the list's scroll listener hears.
local director = cc.Director:getInstance()
local scene = cc.Scene:create()

local list = ccui.ListView:create()
list:setDirection(1) -- vertical
list:setContentSize({width = 300, height = 200})
list:setPosition(330, 220)
list:setItemsMargin(4)
scene:addChild(list)

-- Ten rows cloned from the model, then a header inserted at index 0.
list:setItemModel(ccui.Text:create("row", "Arial", 24))
for i = 1, 10 do
    list:pushBackDefaultItem()
    list:getItem(i - 1):setString("row " .. i)
end
list:insertCustomItem(ccui.Text:create("header", "Arial", 28), 0)

local function check(condition, what)
    if not condition then error("list example: " .. what, 2) end
end

list:addScrollViewEventListener(function(sender, eventType)
    if eventType ~= 1 then return end -- 1: scrolled to the bottom
    local items = list:getItems()
    check(sender == list, "the sender is the list")
    check(#items == 11, "eleven items")
    check(items[1]:getString() == "header", "the header comes first")
    check(list:getIndex(items[11]) == 10, "the last row has index 10")
    check(list:getItem(10):getString() == "row 10", "the last row is row 10")
    release_print("example ok")
    director:endToLua()
end)

-- Once the scene shows, jump to the end of the list.
scene:registerScriptHandler(function(event)
    if event == "enterTransitionFinish" then list:jumpToBottom() end
end)
director:replaceScene(scene)

-- Example: a physics scene where a box and a ball fall onto a static ground, a contact listener hears each
-- land, and both come to rest on the ground.
local director = cc.Director:getInstance()
local scheduler = director:getScheduler()

local function check(condition, what)
    if not condition then
        director:endToLua()
        error("physics example: " .. what, 2)
    end
end

local scene = cc.Scene:createWithPhysics()
scene:getPhysicsWorld():setGravity({x = 0, y = -800})

-- A node named `name` at (x, y) carrying `body`, whose contacts are reported.
local function place(name, body, x, y)
    local node = cc.Node:create()
    node:setName(name)
    node:setPosition(x, y)
    body:setContactTestBitmask(0xFFFFFFFF)
    node:setPhysicsBody(body)
    scene:addChild(node)
    return node
end

place("ground", cc.PhysicsBody:createEdgeBox({width = 800, height = 40}), 480, 100) -- top edge at y = 120
local box = place("box", cc.PhysicsBody:createBox({width = 40, height = 40}), 400, 400)
local ball = place("ball", cc.PhysicsBody:createCircle(20, {density = 1, restitution = 0, friction = 0.5}), 560, 500)

local landed = {}
local listener = cc.EventListenerPhysicsContact:create()
listener:registerScriptHandler(function(contact)
    local a = contact:getShapeA():getBody():getNode():getName()
    local b = contact:getShapeB():getBody():getNode():getName()
    if a == "ground" then landed[b] = true elseif b == "ground" then landed[a] = true end
    return true -- let the shapes collide
end, 53) -- contact begin
director:getEventDispatcher():addEventListenerWithSceneGraphPriority(listener, scene)

-- Once both have landed and had a second to settle, they rest on the ground's top edge.
local waited, entry = 0, nil
entry = scheduler:scheduleScriptFunc(function(dt)
    waited = waited + dt
    if not (landed.box and landed.ball) then
        check(waited < 5, "no landing within five seconds")
        return
    end
    if waited < 2 then return end
    scheduler:unscheduleScriptEntry(entry)
    check(math.abs(box:getPositionY() - 140) < 3, "the box rests on the ground, at " .. box:getPositionY())
    check(math.abs(ball:getPositionY() - 140) < 3, "the ball rests on the ground, at " .. ball:getPositionY())
    check(math.abs(box:getPhysicsBody():getVelocity().y) < 5, "the box is still")
    release_print("example ok")
    director:endToLua()
end, 0, false)

director:replaceScene(scene)

// A Lua host whose running scene was made with physics, with a Lua log that handlers append to, the
// engine's log lines, and helpers to build bodies on nodes from Lua.
#pragma once

#include "CoreBindFixture.h"
#include "LogCapture.h"
#include "LuaLog.h"

#include "physics/PhysicsWorld.h"

#include <string>

class PhysicsTest : public CoreBindTest {
protected:
    void SetUp() override {
        CoreBindTest::SetUp();
        physicsScene = cocos2d::Scene::createWithPhysics();
        cocos2d::Director::getInstance()->replaceScene(physicsScene);
        cocos2d::testhooks::stepFrame();
        world = cocos2d::PhysicsWorld::of(physicsScene);
        ASSERT_NE(world, nullptr);
        run(R"(
            log = {}
            function note(...)
                local parts = {}
                for i = 1, select("#", ...) do parts[i] = tostring((select(i, ...))) end
                log[#log + 1] = table.concat(parts, " ")
            end
            scene = cc.Director:getInstance():getRunningScene()
            world = scene:getPhysicsWorld()
            dispatcher = cc.Director:getInstance():getEventDispatcher()
            -- A node named `name` at (x, y) in the scene carrying `body`.
            function place(name, body, x, y)
                local node = cc.Node:create()
                node:setName(name)
                node:setPosition(x, y)
                node:setPhysicsBody(body)
                scene:addChild(node)
                return node
            end
        )");
    }

    void TearDown() override {
        run("log = nil; note = nil; world = nil; dispatcher = nil; place = nil");
        physicsScene = nullptr;
        world = nullptr;
        CoreBindTest::TearDown();
    }

    // What the handlers noted, in call order, entries joined by "|".
    std::string noted() { return readLuaLog(L, "|"); }

    cocos2d::Scene* physicsScene = nullptr;
    cocos2d::PhysicsWorld* world = nullptr;
    LogCapture logs;
};

// A running scene made with physics and its world, without Lua, and a helper that puts a body on a new node
// in that scene.
#pragma once

#include "physics/PhysicsBody.h"
#include "physics/PhysicsWorld.h"

#include "2d/Node.h"
#include "2d/Scene.h"
#include "base/Director.h"

#include "TestHooks.h"

#include <gtest/gtest.h>

class PhysicsWorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        cocos2d::PhysicsWorld::enableForScenesWithPhysics();
        scene = cocos2d::Scene::createWithPhysics();
        cocos2d::Director::getInstance()->runWithScene(scene);
        cocos2d::testhooks::stepFrame();  // the scene starts running
        world = cocos2d::PhysicsWorld::of(scene);
        ASSERT_NE(world, nullptr);
    }
    void TearDown() override {
        cocos2d::testhooks::resetDirector();
        cocos2d::testhooks::drainPool();
    }

    cocos2d::Node* place(cocos2d::PhysicsBody* body, const cocos2d::Vec2& at) {
        cocos2d::Node* node = cocos2d::Node::create();
        node->setPosition(at);
        cocos2d::PhysicsBody::attach(node, body);
        scene->addChild(node);
        return node;
    }

    cocos2d::Scene* scene = nullptr;
    cocos2d::PhysicsWorld* world = nullptr;
};

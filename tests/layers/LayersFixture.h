// The core-binding fixture with input delivery through the event dispatcher and access to the engine objects
// behind script globals.
#pragma once

#include "CoreBindFixture.h"

#include "base/EventAcceleration.h"
#include "base/EventDispatcher.h"
#include "base/EventKeyboard.h"
#include "base/EventTouch.h"
#include "base/Touch.h"

#include <vector>

class LayersTest : public CoreBindTest {
protected:
    void TearDown() override {
        for (cocos2d::Touch* t : touches)
            t->release();
        touches.clear();
        CoreBindTest::TearDown();
    }

    // A finger at a view position (y down); it lives until the test ends.
    cocos2d::Touch* finger(int id, float x, float y) {
        auto* t = new cocos2d::Touch();
        t->setTouchInfo(id, x, y);
        touches.push_back(t);
        return t;
    }

    static cocos2d::EventDispatcher* dispatcher() {
        return cocos2d::Director::getInstance()->getEventDispatcher();
    }

    static void touch(cocos2d::EventTouch::EventCode code, const std::vector<cocos2d::Touch*>& which) {
        cocos2d::EventTouch event;
        event.setEventCode(code);
        event.setTouches(which);
        dispatcher()->dispatchEvent(&event);
    }

    static void key(cocos2d::KeyCode code, bool pressed) {
        cocos2d::EventKeyboard event(code, pressed);
        dispatcher()->dispatchEvent(&event);
    }

    static void accelerate(double x, double y, double z, double timestamp) {
        cocos2d::Acceleration acc;
        acc.x = x;
        acc.y = y;
        acc.z = z;
        acc.timestamp = timestamp;
        cocos2d::EventAcceleration event(acc);
        dispatcher()->dispatchEvent(&event);
    }

    // The height that turns view coordinates into GL ones.
    static float viewHeight() { return cocos2d::Director::getInstance()->getVisibleSize().height; }

    std::vector<cocos2d::Touch*> touches;
};

// The engine's scheduler: per-frame and timed callbacks on the main thread, and work handed over from others.
#pragma once

#include "base/Director.h"
#include "base/Scheduler.h"

inline cocos2d::Scheduler* engineScheduler() {
    return cocos2d::Director::getInstance()->getScheduler();
}

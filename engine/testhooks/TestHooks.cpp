// Frame and counter hooks over the Director's services.
#include "TestHooks.h"

#include "2d/ActionManager.h"
#include "base/AutoreleasePool.h"
#include "base/Director.h"
#include "base/EventDispatcher.h"
#include "base/Scheduler.h"

#include <chrono>

namespace cocos2d {
namespace testhooks {

void stepFrame(float dt) {
    Director::getInstance()->stepFrame(dt);
}

void runFrames(int n, float dt) {
    for (int i = 0; i < n; ++i)
        stepFrame(dt);
}

// An empty predicate gives false without stepping. The predicate is checked before each frame and
// once after the last, so maxFrames 0 still checks it once. The wall-time deadline is checked only
// between frames, so one slow frame can overrun maxSeconds.
bool runUntil(const std::function<bool()>& predicate, int maxFrames, double maxSeconds, float dt) {
    if (!predicate) return false;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxSeconds);
    for (int i = 0; i < maxFrames; ++i) {
        if (predicate()) return true;
        if (std::chrono::steady_clock::now() > deadline) return false;
        stepFrame(dt);
    }
    return predicate();
}

void drainPool() {
    // A drain can release objects that autorelease others into the pool, so it drains again while
    // anything is left, at most 16 times.
    for (int i = 0; i < 16 && PoolManager::getInstance()->getCurrentPool()->size() > 0; ++i)
        PoolManager::getInstance()->drain();
}

void resetDirector() {
    // The pool is drained after the purge, so objects the purge released are freed too.
    Director::getInstance()->purge();
    drainPool();
}

unsigned int frames() {
    return Director::getInstance()->getTotalFrames();
}

unsigned long liveRefs() {
    return detail::liveRefCount();
}

std::size_t poolSize() {
    return PoolManager::getInstance()->getCurrentPool()->size();
}

std::size_t schedulerEntriesForTarget(const void* target) {
    return Director::getInstance()->getScheduler()->getEntryCountForTarget(target);
}

std::size_t queuedCrossThreadFunctions() {
    return Director::getInstance()->getScheduler()->getQueuedFunctionCount();
}

std::size_t listenerCount(const std::string& listenerID) {
    return Director::getInstance()->getEventDispatcher()->getListenerCount(listenerID);
}

std::size_t runningActions() {
    // The action manager's count is converted to size_t, as the other counters return.
    return static_cast<std::size_t>(Director::getInstance()->getActionManager()->getNumberOfRunningActions());
}

}  // namespace testhooks
}  // namespace cocos2d

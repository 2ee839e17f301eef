// Test-only helpers: drive frames of the Director without a window and read counters of the engine stand-in.
// Never linked into the program.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace cocos2d {
namespace testhooks {

// One frame of the Director (scheduler, scene switch, visit, render, pool drain).
void stepFrame(float dt = 1.0f / 60.0f);
void runFrames(int n, float dt = 1.0f / 60.0f);
// Steps frames until `predicate` holds; stops after `maxFrames` frames or `maxSeconds` of wall time. True
// when the predicate held. Frames also run the cross-thread queue, so work posted by threads arrives
// meanwhile.
bool runUntil(const std::function<bool()>& predicate, int maxFrames = 600, double maxSeconds = 10.0,
              float dt = 1.0f / 60.0f);
// Drains the autorelease pool (repeatedly, until objects released by a drain leave nothing behind).
void drainPool();
// Puts the Director back to a fresh state: scenes exit and are cleaned up, schedules, actions and listeners
// go.
void resetDirector();

// Counters.
unsigned int frames();
unsigned long liveRefs();
std::size_t poolSize();
std::size_t schedulerEntriesForTarget(const void* target);
std::size_t queuedCrossThreadFunctions();
std::size_t listenerCount(const std::string& listenerID);
std::size_t runningActions();

}  // namespace testhooks
}  // namespace cocos2d

// Bounded waits of the tests on peers and worker threads, with frames stepped meanwhile or without.
#pragma once

#include "TestHooks.h"

#include <chrono>
#include <functional>
#include <thread>

// Generous: a wait that holds ends at once, and the suite runs on a loaded machine and under sanitizers.
constexpr double kWaitSeconds = 20.0;

// Calls `step` until `done` holds or `seconds` of wall time pass; true when it held.
inline bool repeatUntil(const std::function<bool()>& done, double seconds,
                        const std::function<void()>& step) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        step();
    }
    return true;
}

// Waits without stepping frames; the 1 ms pauses leave the peers and workers the CPU.
inline bool waitUntil(const std::function<bool()>& done, double seconds = kWaitSeconds) {
    return repeatUntil(done, seconds, [] { std::this_thread::sleep_for(std::chrono::milliseconds(1)); });
}

// Steps frames of `dt` (1 ms apart) until `done` holds; `frame` steps one frame in place of the Director's
// whole frame, for a caller that times it or drives only part of it.
inline bool pumpUntil(const std::function<bool()>& done, double seconds = kWaitSeconds,
                      float dt = 1.0f / 60.0f,
                      const std::function<void(float)>& frame = cocos2d::testhooks::stepFrame) {
    return repeatUntil(done, seconds, [&] {
        frame(dt);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
}

// Steps frames for a while, for a test that checks what did not happen meanwhile.
inline void pumpFor(double seconds) {
    pumpUntil([] { return false; }, seconds);
}

// Stepping the Director's frames while a test waits for a peer or a worker thread that needs real time.
#pragma once

#include "TestHooks.h"

#include <chrono>
#include <functional>
#include <thread>

// Steps frames (sleeping 1 ms between them) until `done` holds or `seconds` of wall time pass.
inline bool pumpUntil(const std::function<bool()>& done, double seconds = 10.0, float dt = 1.0f / 60.0f) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        cocos2d::testhooks::stepFrame(dt);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

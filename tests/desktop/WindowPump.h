// Waiting on a real window: its events pumped until a condition holds or the desktop tests' wait limit
// passes.
#pragma once

#include "platform/GLViewImpl.h"
#include "x11_requests.h"

#include <chrono>
#include <functional>

inline bool pumpUntil(cocos2d::GLViewImpl* view, const std::function<bool()>& done) {
    auto deadline = std::chrono::steady_clock::now() + x11test::kWaitLimit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        view->waitEvents(0.01);
    }
    return true;
}

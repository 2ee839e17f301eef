// Waiting on a real window: its events pumped until a condition holds or the desktop tests' wait limit
// passes.
#pragma once

#include "FramePump.h"
#include "platform/GLViewImpl.h"
#include "x11_requests.h"

#include <chrono>
#include <functional>

inline bool pumpUntil(cocos2d::GLViewImpl* view, const std::function<bool()>& done) {
    return repeatUntil(done, std::chrono::duration<double>(x11test::kWaitLimit).count(),
                       [view] { view->waitEvents(0.01); });
}

// What the player tests share: frames stepped until a condition holds, the wait limit, and the shared scratch
// folder, whole-file and log helpers.
#pragma once

#include "FramePump.h"
#include "LogCapture.h"
#include "ScratchFolder.h"
#include "WholeFiles.h"

#include "base/Director.h"
#include "base/Scheduler.h"

#include <chrono>
#include <functional>

namespace playertest {

// How long a test waits for a child process or a window; only a failing test waits this long.
constexpr auto kWaitLimit = std::chrono::seconds(30);

// Runs scheduler frames of 1/60 s (the player's services need no more of a frame) until done() holds; false
// when the wait limit passed first.
inline bool stepFramesUntil(const std::function<bool()>& done) {
    return pumpUntil(done, std::chrono::duration<double>(kWaitLimit).count(), 1.0f / 60.0f,
                     [](float dt) { cocos2d::Director::getInstance()->getScheduler()->update(dt); });
}

}  // namespace playertest

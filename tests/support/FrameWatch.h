// Frames stepped while a test waits, with the longest one kept: a frame must never wait on a peer.
#pragma once

#include "FramePump.h"

#include <algorithm>
#include <chrono>
#include <functional>

// A frame longer than this waited on something: a loaded machine's frames (sanitizers included) stay well
// below it, a frame that waits out a peer's one-second send time-out does not.
constexpr std::chrono::milliseconds kFrameBound{250};

class FrameWatch {
public:
    bool pumpUntil(const std::function<bool()>& done, double seconds = kWaitSeconds) {
        return ::pumpUntil(done, seconds, 1.0f / 60.0f, [this](float dt) {
            const auto start = std::chrono::steady_clock::now();
            cocos2d::testhooks::stepFrame(dt);
            _worst = std::max(_worst, std::chrono::steady_clock::now() - start);
        });
    }
    std::chrono::milliseconds worst() const {
        return std::chrono::duration_cast<std::chrono::milliseconds>(_worst);
    }

private:
    std::chrono::steady_clock::duration _worst{};
};

// Frames stepped while a test waits, with the longest one kept: a frame must never wait on a peer.
#pragma once

#include "FramePump.h"

#include <algorithm>
#include <chrono>
#include <functional>

// A frame that waits on a peer waits out the peer's time-out, a second or more, so no frame may take that
// long. A slow frame of a loaded machine (sanitizers included) is a few hundred milliseconds: a tighter bound
// would fail on the machine's load, not on a wait.
constexpr std::chrono::milliseconds kStallBound{1000};

class FrameWatch {
public:
    // Frames of `dt` seconds.
    explicit FrameWatch(float dt = 1.0f / 60.0f) : _dt(dt) {}

    bool pumpUntil(const std::function<bool()>& done, double seconds = kWaitSeconds) {
        return ::pumpUntil(done, seconds, _dt, [this](float dt) {
            const auto start = std::chrono::steady_clock::now();
            cocos2d::testhooks::stepFrame(dt);
            _worst = std::max(_worst, std::chrono::steady_clock::now() - start);
        });
    }
    std::chrono::milliseconds worst() const {
        return std::chrono::duration_cast<std::chrono::milliseconds>(_worst);
    }

private:
    float _dt;
    std::chrono::steady_clock::duration _worst{};
};

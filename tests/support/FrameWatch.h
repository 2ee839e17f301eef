// Frames stepped while a test waits on a peer, counting those that began and ended inside a window the test
// names (a peer's stall): a frame that waited on the peer would last the whole stall, so frames that ran
// within it show that none did.
#pragma once

#include "FramePump.h"

#include <functional>
#include <utility>

class FrameWatch {
public:
    // Frames of `dt` seconds.
    explicit FrameWatch(float dt = 1.0f / 60.0f) : _dt(dt) {}

    // From now on counts the frames during which `inside` held both when they began and when they ended.
    void watch(std::function<bool()> inside) {
        _inside = std::move(inside);
        _within = 0;
    }

    bool pumpUntil(const std::function<bool()>& done, double seconds = kWaitSeconds) {
        return ::pumpUntil(done, seconds, _dt, [this](float dt) {
            const bool began = _inside && _inside();
            cocos2d::testhooks::stepFrame(dt);
            if (began && _inside()) ++_within;
        });
    }

    int framesWithin() const { return _within; }

private:
    float _dt;
    std::function<bool()> _inside;
    int _within = 0;
};

// Frames stepped while a test waits, with the longest time one of them waited: a frame must never wait on a
// peer.
#pragma once

#include "FramePump.h"

#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>

// A frame that waits on a peer waits out the peer's time-out, a second or more, so no frame may wait half
// that. A loaded machine makes frames slow too, but by keeping the thread from a processor, not by putting it
// to sleep: only the time a frame slept counts, and that stays some tens of milliseconds on a busy machine
// under the sanitizers (a lock held for a moment by a thread that is itself kept from a processor).
constexpr std::chrono::milliseconds kStallBound{500};

class FrameWatch {
public:
    // Frames of `dt` seconds.
    explicit FrameWatch(float dt = 1.0f / 60.0f) : _dt(dt) {}

    bool pumpUntil(const std::function<bool()>& done, double seconds = kWaitSeconds) {
        return ::pumpUntil(done, seconds, _dt, [this](float dt) {
            const Times before = now();
            cocos2d::testhooks::stepFrame(dt);
            const Times after = now();
            const long long slept = (after.wall - before.wall) - (after.running - before.running) -
                                    (after.runnable - before.runnable);
            _longestWait = std::max(_longestWait, slept);
        });
    }
    // The longest time a frame's thread slept: neither ran nor waited for a processor.
    std::chrono::milliseconds longestWait() const {
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::nanoseconds(_longestWait));
    }

private:
    // Nanoseconds of the wall clock, and of the calling thread running and waiting to run (0 where the system
    // does not tell).
    struct Times {
        long long wall = 0, running = 0, runnable = 0;
    };
    static Times now() {
        Times t;
        t.wall = std::chrono::duration_cast<std::chrono::nanoseconds>(
                     std::chrono::steady_clock::now().time_since_epoch())
                     .count();
        timespec cpu{};
        if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu) == 0)
            t.running = static_cast<long long>(cpu.tv_sec) * 1000000000LL + cpu.tv_nsec;
        // "<time on a processor> <time waiting on a run queue> <time slices>", in nanoseconds.
        const int fd = ::open("/proc/thread-self/schedstat", O_RDONLY | O_CLOEXEC);
        if (fd >= 0) {
            char text[128];
            const ssize_t n = ::read(fd, text, sizeof text - 1);
            ::close(fd);
            if (n > 0) {
                text[n] = '\0';
                char* end = nullptr;
                std::strtoll(text, &end, 10);
                t.runnable = std::strtoll(end, nullptr, 10);
            }
        }
        return t;
    }

    float _dt;
    long long _longestWait = 0;
};

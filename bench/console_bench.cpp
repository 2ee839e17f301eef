// Frames of the main thread while a console client floods the console with lines it never reads the answers
// to, beside the same number of frames of a console nobody talks to: the longest frame of each, and the
// longest time a frame slept (neither ran nor waited for a processor), which is what a frame waiting on the
// console's thread or on the client would show.
#include "Loopback.h"
#include "TestHooks.h"

#include "base/Console.h"
#include "base/Director.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

using namespace cocos2d;
using Clock = std::chrono::steady_clock;

// Nanoseconds of the wall clock, and of this thread running and waiting to run.
struct Times {
    long long wall = 0, running = 0, runnable = 0;
};

Times now() {
    Times t;
    t.wall = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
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

// The longest frame and the longest sleep within a frame, in milliseconds.
struct Worst {
    double frame = 0, slept = 0;
    void step() {
        const Times before = now();
        testhooks::stepFrame();
        const Times after = now();
        const long long wall = after.wall - before.wall;
        const long long asleep = wall - (after.running - before.running) - (after.runnable - before.runnable);
        frame = std::max(frame, wall / 1e6);
        slept = std::max(slept, asleep / 1e6);
    }
};

// 600,000 unknown commands, whose answers are never read, until they are all sent or the console cut the
// client off.
void flood(int port, std::atomic<bool>& done) {
    const int fd = connectLoopback(port);
    if (fd >= 0) {
        const std::string lines = [] {
            std::string s;
            for (int i = 0; i < 600000; ++i)
                s += "x\n";
            return s;
        }();
        for (size_t sent = 0; sent < lines.size();) {
            const ssize_t n = ::send(fd, lines.data() + sent, lines.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) break;
            sent += static_cast<size_t>(n);
        }
    }
    done = true;
    if (fd >= 0) ::close(fd);
}

Console* console() {
    static Console* c = [] {
        Console* made = Director::getInstance()->getConsole();
        if (!made->listenOnTCP(0)) std::abort();
        return made;
    }();
    return c;
}

void BM_FramesWhileAClientFloodsTheConsole(benchmark::State& state) {
    const int port = console()->getListeningPort();
    Worst worst;
    long frames = 0;
    for (auto _ : state) {
        std::atomic<bool> done{false};
        std::thread client(flood, port, std::ref(done));
        while (!done) {
            worst.step();
            ++frames;
        }
        client.join();
    }
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["longest_frame_ms"] = worst.frame;
    state.counters["longest_sleep_ms"] = worst.slept;
}

void BM_FramesOfAConsoleNobodyTalksTo(benchmark::State& state) {
    console();
    Worst worst;
    for (auto _ : state)
        for (int i = 0; i < 1000; ++i)
            worst.step();
    state.counters["longest_frame_ms"] = worst.frame;
    state.counters["longest_sleep_ms"] = worst.slept;
}

}  // namespace

BENCHMARK(BM_FramesWhileAClientFloodsTheConsole)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FramesOfAConsoleNobodyTalksTo)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();

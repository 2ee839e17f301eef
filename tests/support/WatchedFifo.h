// A FIFO for tests of code that must never open one: a thread lets any reader that waits in open() for a
// writer go on (it then reads an empty pipe) and counts it, so such a fault fails the test instead of
// hanging.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

class WatchedFifo {
public:
    explicit WatchedFifo(std::string path) : _path(std::move(path)) {
        _made = ::mkfifo(_path.c_str(), 0600) == 0;
        if (_made) _watch = std::thread([this] { watch(); });
    }
    ~WatchedFifo() {
        _stop = true;
        if (_watch.joinable()) _watch.join();
        if (_made) ::unlink(_path.c_str());
    }
    WatchedFifo(const WatchedFifo&) = delete;
    WatchedFifo& operator=(const WatchedFifo&) = delete;

    bool made() const { return _made; }
    const std::string& path() const { return _path; }
    // Readers that were waiting for a writer when the watch looked; 0 when nothing opened the FIFO to read.
    int readersLetGo() const { return _readers; }

private:
    void watch() {
        while (!_stop) {
            // Without a reader waiting this fails at once (ENXIO) and nothing happens.
            const int fd = ::open(_path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                ++_readers;
                ::close(fd);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    std::string _path;
    bool _made = false;
    std::atomic<bool> _stop{false};
    std::atomic<int> _readers{0};
    std::thread _watch;
};

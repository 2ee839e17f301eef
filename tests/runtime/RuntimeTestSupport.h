// Small helpers of the runtime tests: files, loopback sockets and the engine's log lines.
#pragma once

#include "FrameWatch.h"
#include "ScratchFolder.h"

#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& content);
// True when something (a link included) is at path.
bool fileExists(const std::string& path);

// A listening TCP socket on 127.0.0.1 with a port the system chose (*port).
int openLoopbackListener(int* port);
// A port on 127.0.0.1 free a moment ago, for services that are given a port number.
int freeLoopbackPort();
int connectLoopback(int port);

// Every engine log line, from any thread, while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    // Lines holding part.
    std::size_t count(const std::string& part) const;
    std::string all() const;

private:
    mutable std::mutex _mutex;
    std::vector<std::string> _lines;
};

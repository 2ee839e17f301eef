// The engine's log line and its test sink.
#include "base/Log.h"

#include "base/StringUtils.h"

#include <cstdio>
#include <mutex>

namespace cocos2d {

namespace {
std::mutex& logMutex() {
    static std::mutex m;
    return m;
}
std::function<void(const std::string&)>& logSink() {
    static std::function<void(const std::string&)> sink;
    return sink;
}
thread_local bool inSink = false;

// Written whole, zero bytes included, with its newline.
void writeLine(const std::string& line) {
    std::string out = line + '\n';
    std::fwrite(out.data(), 1, out.size(), stderr);
}
}  // namespace

namespace detail {

void setLogSink(std::function<void(const std::string&)> sink) {
    std::lock_guard<std::mutex> lock(logMutex());
    logSink() = std::move(sink);
}

std::string formatLogLine(const char* format, va_list args) {
    std::string line = StringUtils::vformat(format, args);
    line.resize(StringUtils::wholeCharacterPrefix(line, kMaxLogLength));
    return line;
}

}  // namespace detail

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string line = detail::formatLogLine(format, args);
    va_end(args);

    if (inSink) {
        writeLine(line);
        return;
    }
    std::lock_guard<std::mutex> lock(logMutex());
    writeLine(line);
    if (logSink()) {
        inSink = true;
        try {
            logSink()(line);
        } catch (...) {
            // A failing test sink must not take the logging thread down.
        }
        inSink = false;
    }
}

}  // namespace cocos2d

// The engine's log lines caught while an object lives, from whichever thread logs them.
#pragma once

#include "base/Log.h"

#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

// The engine has one sink: a second capture alive at once takes the lines from the first.
class LogCapture {
public:
    LogCapture() {
        cocos2d::detail::setLogSink([this](const std::string& line) {
            std::lock_guard<std::mutex> lock(_mutex);
            _lines.push_back(line);
        });
    }
    ~LogCapture() { cocos2d::detail::setLogSink(nullptr); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // A copy: the engine may add lines while the caller reads them.
    std::vector<std::string> lines() const {
        std::lock_guard<std::mutex> lock(_mutex);
        return _lines;
    }

    // "" when nothing was logged, so that a test may look for text in it either way.
    std::string last() const {
        std::lock_guard<std::mutex> lock(_mutex);
        return _lines.empty() ? std::string() : _lines.back();
    }

    std::vector<std::string> containing(const std::string& part) const {
        std::lock_guard<std::mutex> lock(_mutex);
        std::vector<std::string> found;
        for (const std::string& line : _lines)
            if (line.find(part) != std::string::npos) found.push_back(line);
        return found;
    }

    std::size_t count(const std::string& part) const { return containing(part).size(); }

    // Every line with its newline, for a failure message.
    std::string all() const {
        std::lock_guard<std::mutex> lock(_mutex);
        std::string text;
        for (const std::string& line : _lines)
            text += line + "\n";
        return text;
    }

    void clear() {
        std::lock_guard<std::mutex> lock(_mutex);
        _lines.clear();
    }

private:
    mutable std::mutex _mutex;
    std::vector<std::string> _lines;
};

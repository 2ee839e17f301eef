// What the player tests share: a scratch folder per test, frames stepped until a condition holds, log lines
// caught.
#pragma once

#include "FramePump.h"

#include "base/Director.h"
#include "base/Log.h"
#include "base/Scheduler.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>
#include <string>
#include <vector>

namespace playertest {

// How long a test waits for a child process or a window; only a failing test waits this long.
constexpr auto kWaitLimit = std::chrono::seconds(30);

class ScratchFolder {
public:
    ScratchFolder() {
        const char* home = std::getenv("XDG_DATA_HOME");
        std::filesystem::path base =
            home && *home ? std::filesystem::path(home) : std::filesystem::temp_directory_path();
        std::filesystem::create_directories(base);
        std::string pattern = (base / "player-XXXXXX").string();
        if (char* made = ::mkdtemp(&pattern[0])) _path = made;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        if (!_path.empty()) std::filesystem::remove_all(_path, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // With a final "/".
    std::string path() const { return _path + "/"; }

private:
    std::string _path;
};

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Runs scheduler frames of 1/60 s (the player's services need no more of a frame) until done() holds; false
// when the wait limit passed first.
inline bool stepFramesUntil(const std::function<bool()>& done) {
    return pumpUntil(done, std::chrono::duration<double>(kWaitLimit).count(), 1.0f / 60.0f,
                     [](float dt) { cocos2d::Director::getInstance()->getScheduler()->update(dt); });
}

// Catches the engine's log lines while it lives.
class LogLines {
public:
    LogLines() {
        cocos2d::detail::setLogSink([this](const std::string& line) {
            std::lock_guard<std::mutex> lock(_mutex);
            _lines.push_back(line);
        });
    }
    ~LogLines() { cocos2d::detail::setLogSink(nullptr); }
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;

    // The lines caught that hold the text.
    std::vector<std::string> containing(const std::string& text) const {
        std::lock_guard<std::mutex> lock(_mutex);
        std::vector<std::string> found;
        for (const std::string& line : _lines)
            if (line.find(text) != std::string::npos) found.push_back(line);
        return found;
    }

private:
    mutable std::mutex _mutex;
    std::vector<std::string> _lines;
};

}  // namespace playertest

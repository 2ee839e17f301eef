// The Python game-server peer as a child process of a test.
#include "GamePeer.h"

#include "PythonChild.h"
#include "TestHooks.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace {
std::atomic<int> gScenarioCount{0};
}

GamePeer::GamePeer(const std::string& scenario) {
    _scenarioPath = std::string(HALVORA_BINARY_DIR) + "/peer_scenario_" + std::to_string(getpid()) + "_" +
                    std::to_string(gScenarioCount++) + ".json";
    std::ofstream(_scenarioPath) << scenario;

    const PythonChild child = startPython(
        {std::string(HALVORA_SOURCE_DIR) + "/tools/gameserver/server.py", _scenarioPath, "--settings",
         std::string(HALVORA_SOURCE_DIR) + "/tests/fixtures/settings.json", "--max-seconds", "60"});
    _pid = child.pid;
    _stdin = child.input;
    _stdout = child.output;
    if (_pid < 0) return;
    _reader = std::thread([this] { readLoop(); });
    std::string first = waitForLine({""}, 15.0);
    _port = std::atoi(first.c_str());
}

GamePeer::~GamePeer() {
    if (std::getenv("HALVORA_PEER_DUMP")) {
        std::lock_guard<std::mutex> lock(_mutex);
        for (const auto& l : _lines)
            std::fprintf(stderr, "peer: %s\n", l.c_str());
    }
    if (_stdin >= 0) close(_stdin);  // the peer stops when its input ends
    if (_pid > 0) {
        // A scenario may still wait for the client to close; the peer need not finish it.
        int status = 0;
        auto exited = [&](int tries) {
            for (int i = 0; i < tries; ++i) {
                if (waitpid(_pid, &status, WNOHANG) != 0) return true;
                usleep(10000);
            }
            return false;
        };
        if (!exited(50)) {
            kill(_pid, SIGTERM);
            if (!exited(200)) {
                kill(_pid, SIGKILL);
                waitpid(_pid, &status, 0);
            }
        }
    }
    if (_reader.joinable()) _reader.join();
    if (_stdout >= 0) close(_stdout);
    std::remove(_scenarioPath.c_str());
}

void GamePeer::readLoop() {
    std::string partial;
    char buf[4096];
    for (;;) {
        ssize_t n = read(_stdout, buf, sizeof buf);
        if (n <= 0) break;
        partial.append(buf, static_cast<std::size_t>(n));
        std::size_t nl;
        while ((nl = partial.find('\n')) != std::string::npos) {
            std::lock_guard<std::mutex> lock(_mutex);
            _lines.push_back(partial.substr(0, nl));
            partial.erase(0, nl + 1);
            _changed.notify_all();
        }
    }
    std::lock_guard<std::mutex> lock(_mutex);
    _ended = true;
    _changed.notify_all();
}

std::string GamePeer::waitForLine(const std::vector<std::string>& fragments, double seconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    std::unique_lock<std::mutex> lock(_mutex);
    std::size_t checked = 0;
    auto matches = [&](const std::string& line) {
        for (const auto& f : fragments) {
            if (line.find(f) == std::string::npos) return false;
        }
        return true;
    };
    for (bool last = false;;) {
        for (; checked < _lines.size(); ++checked) {
            if (matches(_lines[checked])) return _lines[checked];
        }
        if (last || _ended) return "";
        last = _changed.wait_until(lock, deadline) == std::cv_status::timeout;
    }
}

std::vector<std::string> GamePeer::lines() {
    std::lock_guard<std::mutex> lock(_mutex);
    return _lines;
}

std::vector<std::string> GamePeer::linesWith(const std::vector<std::string>& fragments) {
    std::vector<std::string> found;
    for (const std::string& line : lines()) {
        bool all = true;
        for (const std::string& f : fragments)
            all = all && line.find(f) != std::string::npos;
        if (all) found.push_back(line);
    }
    return found;
}

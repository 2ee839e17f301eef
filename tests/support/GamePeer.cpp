// The Python game-server peer as a child process of a test.
#include "GamePeer.h"

#include "SystemPython.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace {

std::atomic<int> gScenarioCount{0};

// A line that holds every fragment.
std::function<bool(const std::string&)> holdingAll(const std::vector<std::string>& fragments) {
    return [fragments](const std::string& line) {
        for (const std::string& fragment : fragments)
            if (line.find(fragment) == std::string::npos) return false;
        return true;
    };
}

}  // namespace

GamePeer::GamePeer(const std::string& scenario) {
    _scenarioPath = std::string(HALVORA_BINARY_DIR) + "/peer_scenario_" + std::to_string(getpid()) + "_" +
                    std::to_string(gScenarioCount++) + ".json";
    std::ofstream(_scenarioPath) << scenario;

    // Its input stays open for as long as the test runs: the peer stops when its input ends.
    _child = std::make_unique<testsupport::ChildProcess>(
        pythonCommand({std::string(HALVORA_SOURCE_DIR) + "/tools/gameserver/server.py", _scenarioPath,
                       "--settings", std::string(HALVORA_SOURCE_DIR) + "/tests/fixtures/settings.json",
                       "--max-seconds", "60"}),
        testsupport::talkingOverPipes());
    if (!_child->started()) return;
    _lines = std::make_unique<testsupport::ChildLines>(*_child);
    std::string first = waitForLine({""}, 15.0);
    _port = std::atoi(first.c_str());
}

GamePeer::~GamePeer() {
    if (std::getenv("HALVORA_PEER_DUMP")) {
        for (const auto& l : lines())
            std::fprintf(stderr, "peer: %s\n", l.c_str());
    }
    // A scenario may still wait for the client to close; the peer need not finish it.
    _child->finish(std::chrono::milliseconds(500));
    _lines.reset();
    _child.reset();
    std::remove(_scenarioPath.c_str());
}

std::string GamePeer::waitForLine(const std::vector<std::string>& fragments, double seconds) {
    return _lines ? _lines->waitFor(holdingAll(fragments), testsupport::secondsAsMilliseconds(seconds))
                  : std::string();
}

std::vector<std::string> GamePeer::lines() {
    return _lines ? _lines->lines() : std::vector<std::string>();
}

std::vector<std::string> GamePeer::linesWith(const std::vector<std::string>& fragments) {
    return _lines ? _lines->linesWhere(holdingAll(fragments)) : std::vector<std::string>();
}

// Runs the Python game-server peer for one test: a scenario in, the port and the peer's JSON event lines out.
#pragma once

#include "ChildProcess.h"
#include "FramePump.h"

#include <memory>
#include <string>
#include <vector>

class GamePeer {
public:
    // `scenario` is the JSON text of the scenario (see tools/gameserver/server.py).
    explicit GamePeer(const std::string& scenario);
    ~GamePeer();
    GamePeer(const GamePeer&) = delete;
    GamePeer& operator=(const GamePeer&) = delete;

    bool started() const { return _port > 0; }
    int port() const { return _port; }

    // Waits (at most `seconds`) until some line contains every fragment; returns that line or "".
    std::string waitForLine(const std::vector<std::string>& fragments, double seconds = 10.0);
    // Lines seen so far (the port line first), without their line feeds.
    std::vector<std::string> lines();
    // Lines seen so far that contain every one of the fragments.
    std::vector<std::string> linesWith(const std::vector<std::string>& fragments);

private:
    std::string _scenarioPath;
    std::unique_ptr<testsupport::ChildProcess> _child;
    std::unique_ptr<testsupport::ChildLines> _lines;
    int _port = 0;
};

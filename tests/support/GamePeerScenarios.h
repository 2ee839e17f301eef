// The game-server peer for the gg and hv tests, and the scenarios the link tests share.
#pragma once

#include "GamePeer.h"

constexpr const char* kAnsweringPeer =
    R"([{"op": "set", "answer_probes": true}, {"op": "wait_close", "timeout": 30}])";
constexpr const char* kSilentPeer =
    R"([{"op": "set", "answer_probes": false}, {"op": "wait_close", "timeout": 30}])";

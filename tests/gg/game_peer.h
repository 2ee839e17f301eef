// A game-server peer for tests: tools/gameserver/server.py in a child process, with its event lines.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// posix_spawnp below passes this environment to the child, so the peer sees the test's variables.
extern char** environ;

// Owns one peer process, its pipes and a reader thread. Construction blocks until the peer prints
// its port, and destruction stops and reaps it.
class GamePeer {
public:
    // Starts the peer with a scenario (JSON text); port() is 0 when it did not come up.
    explicit GamePeer(const std::string& scenario) {
        // A per-process counter next to the pid keeps scenario files apart between peers in one
        // test and between test processes.
        static std::atomic<int> counter{0};
        _scenarioPath = (std::filesystem::temp_directory_path() / ("gg_peer_" + std::to_string(::getpid()) +
                                                                   "_" + std::to_string(counter++) + ".json"))
                            .string();
        std::ofstream(_scenarioPath) << scenario;
        int in[2], out[2];
        // O_CLOEXEC keeps stray pipe ends out of the child. The dup2 onto 0 and 1 gives the child
        // its own copies without that flag. If this fails, the peer stays unstarted and port()
        // gives 0.
        if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        const std::string server = std::string(HALVORA_SOURCE_DIR) + "/tools/gameserver/server.py";
        std::vector<std::string> args = {"python3", server, _scenarioPath, "--max-seconds", "60"};
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        // On failure _pid is -1. The port read below is then skipped, so port() stays 0.
        if (::posix_spawnp(&_pid, "python3", &actions, nullptr, argv.data(), environ) != 0) _pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(in[0]);
        ::close(out[1]);
        _stdin = in[1];
        _stdout = ::fdopen(out[0], "r");
        char line[64] = {};
        // The peer's first output line is its port. This blocks until the peer prints it or closes
        // its output.
        if (_pid > 0 && _stdout && std::fgets(line, sizeof line, _stdout)) _port = std::atoi(line);
        // Collects every later line until EOF. The lock protects _lines from lines() running on
        // the test thread.
        _reader = std::thread([this] {
            char buffer[16384];
            while (_stdout && std::fgets(buffer, sizeof buffer, _stdout)) {
                std::lock_guard<std::mutex> lock(_mutex);
                _lines.emplace_back(buffer);
            }
        });
    }

    ~GamePeer() {
        if (_stdin >= 0) ::close(_stdin);  // the peer stops when its stdin closes
        if (_pid > 0) {
            bool exited = false;
            // Polls for up to 300 × 10 ms, three seconds, before killing the peer.
            for (int i = 0; i < 300 && !exited; ++i) {
                exited = ::waitpid(_pid, nullptr, WNOHANG) == _pid;
                if (!exited) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            if (!exited) {
                ::kill(_pid, SIGKILL);
                ::waitpid(_pid, nullptr, 0);
            }
        }
        // The join comes after the child has exited, so fgets sees EOF. fclose waits until the
        // join, because the reader is still using the stream before then.
        if (_reader.joinable()) _reader.join();
        if (_stdout) std::fclose(_stdout);
        std::remove(_scenarioPath.c_str());
    }

    int port() const { return _port; }

    // Returns a copy taken under the lock, so callers can scan it while the reader keeps
    // appending.
    std::vector<std::string> lines() {
        std::lock_guard<std::mutex> lock(_mutex);
        return _lines;
    }

    // Lines that contain every one of the fragments.
    std::vector<std::string> linesWith(const std::vector<std::string>& fragments) {
        // An empty fragment list matches every line.
        std::vector<std::string> found;
        for (const std::string& line : lines()) {
            bool all = true;
            for (const std::string& f : fragments)
                all = all && line.find(f) != std::string::npos;
            if (all) found.push_back(line);
        }
        return found;
    }

private:
    std::string _scenarioPath;
    pid_t _pid = -1;
    int _stdin = -1;
    FILE* _stdout = nullptr;
    int _port = 0;
    std::thread _reader;
    std::mutex _mutex;
    std::vector<std::string> _lines;
};

// Scenarios every link test uses.
constexpr const char* kAnsweringPeer =
    R"([{"op": "set", "answer_probes": true}, {"op": "wait_close", "timeout": 30}])";
// Same as the answering peer, but probes go unanswered until the close.
constexpr const char* kSilentPeer =
    R"([{"op": "set", "answer_probes": false}, {"op": "wait_close", "timeout": 30}])";

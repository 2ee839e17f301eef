// Starting helper programs: an argument vector and never a shell, standard input from /dev/null, every child
// reaped.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace cocos2d {

struct ProcessRunOptions {
    // Standard output through a pipe into `ProcessRunResult::output`; otherwise it is inherited.
    bool captureOutput = false;
    // Output past this is read and dropped, so a talkative child never blocks on a full pipe.
    std::size_t maxOutput = 4096;
    // A child still running then is killed and reaped.
    std::chrono::milliseconds timeout{10000};
    // "NAME=value" entries the child gets over the caller's environment.
    std::vector<std::string> environment;
};

struct ProcessRunResult {
    bool started = false;  // false: no such program, or it could not be started
    bool exited = false;   // ended by itself (not killed, not by a signal) within the time
    int exitStatus = -1;   // when exited
    std::string output;    // standard output when captured, cut at maxOutput bytes
};

// Runs argv[0] (looked up on PATH unless it holds a "/") to its end. Output written by programs the child
// leaves running is not waited for.
ProcessRunResult runProcess(const std::vector<std::string>& argv, const ProcessRunOptions& options = {});

// Starts argv[0] and returns at once; the child may outlive the caller. A waiter reaps it if it ends first.
// Its pid, or -1 when it could not be started. Standard output and error are inherited.
pid_t startProcess(const std::vector<std::string>& argv);

struct SpawnedProcess {
    pid_t pid = -1;     // -1: not started
    int error = 0;      // why not (an errno value)
    int outputFd = -1;  // read end of the child's standard output and error, non-blocking and close-on-exec
};

// Starts argv[0] (looked up on PATH unless it holds a "/") in a process group of its own, with standard
// output and error joined on one pipe. The caller reads `outputFd`, closes it, and reaps the child; ending
// the group (kill(-pid, ...)) also ends what the child started.
SpawnedProcess spawnWithOutputPipe(const std::vector<std::string>& argv);

struct ProcessSpawnOptions {
    // {the caller's descriptor, the number the child has it under}, applied in order. The child's standard
    // input is /dev/null unless one of these gives it a 0; its output and errors are the caller's unless
    // these give it a 1 or a 2.
    std::vector<std::pair<int, int>> descriptors;
    // "NAME=value" entries the child gets over the caller's environment.
    std::vector<std::string> environment;
    // The folder the child starts in; empty: the caller's.
    std::string workingFolder;
};

// Starts argv[0] (looked up on PATH unless it holds a "/") and returns at once; the caller reaps the child.
// `outputFd` stays -1.
SpawnedProcess spawnProcess(const std::vector<std::string>& argv, const ProcessSpawnOptions& options);

}  // namespace cocos2d

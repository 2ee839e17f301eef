// Test helpers of the platform services: a scratch folder, whole files, programs and Python scripts run to
// their end, and the local HTTP peer.
#pragma once

#include "ChildProcess.h"
#include "FramePump.h"
#include "LocalServer.h"
#include "ScratchFolder.h"
#include "SystemPython.h"
#include "WholeFiles.h"

#include "platform/ProcessSpawn.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace platsvc {

// Runs a program with an argument vector, its output and errors the test's own, and waits (bounded) for it;
// its exit status (-1 when it did not start, did not exit in time, or was killed by a signal).
inline int runArgv(const std::vector<std::string>& args) {
    cocos2d::ProcessRunOptions options;
    options.timeout = std::chrono::seconds(120);
    const cocos2d::ProcessRunResult result = cocos2d::runProcess(args, options);
    return result.exited ? result.exitStatus : -1;
}

inline bool exists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

// Runs a Python 3 script (the script's text, then its arguments); true when it exited with 0.
inline bool runPython(const std::string& script, const std::vector<std::string>& args) {
    std::vector<std::string> argv{"-c", script};
    argv.insert(argv.end(), args.begin(), args.end());
    return runArgv(pythonCommand(argv)) == 0;
}

}  // namespace platsvc

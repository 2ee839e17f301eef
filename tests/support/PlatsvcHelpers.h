// Test helpers of the platform services: a scratch folder, whole files, programs and Python scripts run to
// their end, and the local HTTP peer.
#pragma once

#include "FramePump.h"
#include "LocalServer.h"
#include "ScratchFolder.h"
#include "SystemPython.h"
#include "WholeFiles.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace platsvc {

// Runs a program with an argument vector and waits for it; its exit status (-1 when it did not exit).
inline int runArgv(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

inline bool exists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

// Runs a Python 3 script (the script's text, then its arguments); true when it exited with 0.
inline bool runPython(const std::string& script, const std::vector<std::string>& args) {
    std::vector<std::string> argv{systemPython(), "-c", script};
    argv.insert(argv.end(), args.begin(), args.end());
    return runArgv(argv) == 0;
}

}  // namespace platsvc

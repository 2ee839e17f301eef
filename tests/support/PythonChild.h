// Python helper processes of the tests: the system's Python 3 on a script, its input and output on pipes.
#pragma once

#include "SystemPython.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/types.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

struct PythonChild {
    pid_t pid = -1;
    // The child's stdin (closing it tells the helper to end) and stdout; -1 when the pipes could not be made.
    int input = -1;
    int output = -1;
};

// Starts Python 3 with args (the script and its arguments). The caller owns the pipe ends it gets back, also
// when the start failed (pid -1).
inline PythonChild startPython(const std::vector<std::string>& args) {
    PythonChild child;
    int in[2], out[2];
    if (pipe2(in, O_CLOEXEC) != 0) return child;
    if (pipe2(out, O_CLOEXEC) != 0) {
        close(in[0]);
        close(in[1]);
        return child;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    const char* python = systemPython();
    std::vector<const char*> argv = {python};
    for (const std::string& a : args)
        argv.push_back(a.c_str());
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawnp(&pid, python, &actions, nullptr, const_cast<char**>(argv.data()), environ) == 0)
        child.pid = pid;
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    close(out[1]);
    child.input = in[1];
    child.output = out[0];
    return child;
}

// Which Python 3 the tests start.
#pragma once

#include <unistd.h>

#include <string>
#include <vector>

// The system's Python 3 when there is one: a version manager's wrapper earlier on PATH is a script that
// takes seconds to start on a busy machine, longer than a test waits for its helper's first answer.
inline const char* systemPython() {
    return ::access("/usr/bin/python3", X_OK) == 0 ? "/usr/bin/python3" : "python3";
}

// The argument vector that runs it with these arguments (a script and its own, or "-c" and a program text).
inline std::vector<std::string> pythonCommand(std::vector<std::string> args) {
    args.insert(args.begin(), systemPython());
    return args;
}

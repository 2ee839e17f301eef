// Which Python 3 the tests start.
#pragma once

#include <unistd.h>

// The system's Python 3 when there is one: a version manager's wrapper earlier on PATH is a script that
// takes seconds to start on a busy machine, longer than a test waits for its helper's first answer.
inline const char* systemPython() {
    return ::access("/usr/bin/python3", X_OK) == 0 ? "/usr/bin/python3" : "python3";
}

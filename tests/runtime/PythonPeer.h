// A Python helper script as a child process of a test: started with an argument vector, its output read as
// lines, every wait bounded.
#pragma once

#include "ChildProcess.h"

#include <string>
#include <vector>

class PythonPeer {
public:
    // Runs the system's Python 3 with tests/runtime/<script> and the arguments. Closing its standard input
    // (the destructor does) tells it to end.
    PythonPeer(const std::string& script, const std::vector<std::string>& arguments);
    ~PythonPeer();
    PythonPeer(const PythonPeer&) = delete;
    PythonPeer& operator=(const PythonPeer&) = delete;

    bool started() const { return _child.started(); }
    // Ends its standard input: the peer's sign to finish.
    void closeInput();
    // The first line starting with prefix, without the prefix; "" when none came within the time.
    std::string waitForLine(const std::string& prefix, double seconds = 20.0);
    // Waits for the process to end; its exit status, or -1 when it did not end in time (it is then killed).
    int waitForExit(double seconds = 30.0);
    // Every output line so far.
    std::vector<std::string> lines();
    // Every output line so far that starts with prefix, without the prefix.
    std::vector<std::string> linesWith(const std::string& prefix);
    // All output so far, for failure messages.
    std::string transcript();

private:
    testsupport::ChildProcess _child;
    testsupport::ChildLines _lines;
};

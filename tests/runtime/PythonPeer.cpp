// The Python helper process: its input on a pipe it ends at, its output collected as lines.
#include "PythonPeer.h"

#include "SystemPython.h"

#include <chrono>

namespace {

// Puts "-u" ahead of the script so Python writes its output unbuffered and each line reaches the
// pipe as it is printed; the script path is made absolute from the source folder, the caller's
// arguments follow, and pythonCommand turns the list into the full command.
std::vector<std::string> peerCommand(const std::string& script, const std::vector<std::string>& arguments) {
    std::vector<std::string> args = {"-u", std::string(HALVORA_SOURCE_DIR) + "/tests/runtime/" + script};
    args.insert(args.end(), arguments.begin(), arguments.end());
    return pythonCommand(args);
}

// rfind from position 0 can match only at the start of the line, so this tests for a prefix
// without searching the rest; an empty prefix matches every line.
std::function<bool(const std::string&)> startingWith(const std::string& prefix) {
    return [prefix](const std::string& line) { return line.rfind(prefix, 0) == 0; };
}

}  // namespace

// _lines is built from _child, so it relies on _child being declared, and therefore constructed,
// first.
PythonPeer::PythonPeer(const std::string& script, const std::vector<std::string>& arguments)
    : _child(peerCommand(script, arguments), testsupport::talkingOverPipes()), _lines(_child) {}

PythonPeer::~PythonPeer() {
    _child.finish(std::chrono::seconds(5));
}

void PythonPeer::closeInput() {
    _child.closeInput();
}

// An empty result means no matching line came in time; a line that is exactly the prefix also
// comes back as "".
std::string PythonPeer::waitForLine(const std::string& prefix, double seconds) {
    const std::string line =
        _lines.waitFor(startingWith(prefix), testsupport::secondsAsMilliseconds(seconds));
    return line.empty() ? line : line.substr(prefix.size());
}

// When the child never started, there is nothing to wait for, and -1 is returned at once.
int PythonPeer::waitForExit(double seconds) {
    if (!_child.started()) return -1;
    int status = -1;
    if (!_child.waitExit(status, testsupport::secondsAsMilliseconds(seconds))) {
        // When the wait times out, the child is ended with no further grace period before -1 is
        // returned.
        _child.finish(std::chrono::milliseconds(0));
        return -1;
    }
    // What it wrote last is read before the caller looks at its lines.
    _lines.waitForEnd(std::chrono::seconds(5));
    return status;
}

std::vector<std::string> PythonPeer::lines() {
    return _lines.lines();
}

std::vector<std::string> PythonPeer::linesWith(const std::string& prefix) {
    std::vector<std::string> out;
    for (const std::string& line : _lines.linesWhere(startingWith(prefix)))
        out.push_back(line.substr(prefix.size()));
    return out;
}

// Each line gets its newline back, so the transcript reads as the peer printed it.
std::string PythonPeer::transcript() {
    std::string text;
    for (const std::string& line : lines())
        text += line + "\n";
    return text;
}

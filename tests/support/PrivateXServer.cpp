// An X server of a test's own: Xvfb started with -displayfd, its number read from a pipe of its own so
// nothing else the server prints can be taken for it.
#include "PrivateXServer.h"

#include <chrono>
#include <csignal>

namespace testsupport {

namespace {

// The server's descriptor for its display number.
constexpr int kDisplayFd = 3;

ChildOptions quietWithDisplayPipe() {
    ChildOptions options;
    options.outputFile = "/dev/null";
    options.outputPipe = kDisplayFd;
    return options;
}

}  // namespace

// Without -noreset the server would reset, dropping its resources, whenever its last client leaves.
PrivateXServer::PrivateXServer(const std::string& screen)
    : _server({"/usr/bin/Xvfb", "-displayfd", std::to_string(kDisplayFd), "-screen", "0", screen, "-nolisten",
               "tcp", "-noreset"},
              quietWithDisplayPipe()) {
    // The server writes its display number once it accepts connections.
    std::string number;
    if (_server.readLine(number, std::chrono::seconds(10)) == ChildProcess::Read::Line && !number.empty())
        _display = ":" + number;
}

PrivateXServer::~PrivateXServer() {
    // Ended by SIGTERM, it removes its lock file and socket; only one that hangs is killed.
    _server.kill(SIGTERM);
    _server.finish(std::chrono::seconds(10));
}

}  // namespace testsupport

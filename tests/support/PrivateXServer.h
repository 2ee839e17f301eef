// An X server of a test's own (Xvfb with one screen), so the focus, the pointer, the keys and whatever else
// the test changes on it reach no other test running beside it on the shared display.
#pragma once

#include "ChildProcess.h"

#include <string>

namespace testsupport {

class PrivateXServer {
public:
    // "WxHxDepth"; the server is stopped with the object.
    explicit PrivateXServer(const std::string& screen = "1920x1080x24");
    ~PrivateXServer();
    PrivateXServer(const PrivateXServer&) = delete;
    PrivateXServer& operator=(const PrivateXServer&) = delete;
    // ":N"; empty when the server did not start.
    const std::string& display() const { return _display; }

private:
    ChildProcess _server;
    std::string _display;
};

}  // namespace testsupport

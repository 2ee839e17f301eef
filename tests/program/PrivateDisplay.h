// An X server of a test's own with the tools a test runs on it, for tests that move the pointer and type:
// focus and the pointer belong to that test alone, whatever other tests do on the shared display meanwhile.
#pragma once

#include "ProgramHarness.h"

#include <map>
#include <string>
#include <vector>

namespace program_test {

inline bool haveTool(const char* name) {
    return runTool({"/bin/sh", "-c", std::string("command -v ") + name + " >/dev/null"}) == 0;
}

class PrivateDisplay {
public:
    PrivateDisplay() = default;
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;

    bool ready() const { return !_server.display().empty(); }
    const std::string& name() const { return _server.display(); }

    // Runs a tool on this display to its end (bounded); its exit status, or -1. Its output goes to `output`.
    int run(const std::vector<std::string>& argv, const std::string& output = std::string()) {
        Child tool(argv, {{"DISPLAY", name()}}, output.empty() ? _folder.path() + "tool.out" : output);
        int status = -1;
        if (!tool.waitExit(status)) return -1;
        return status;
    }

    // Moves the pointer to a point of the window (its pixels) and clicks the left button there.
    bool clickAt(unsigned long window, int x, int y) {
        return run({"/usr/bin/xdotool", "mousemove", "--window", std::to_string(window), "--sync",
                    std::to_string(x), std::to_string(y), "click", "1"}) == 0;
    }

    // The clipboard's text as another program reads it.
    std::string clipboard() {
        const std::string out = _folder.path() + "clipboard.out";
        writeFile(out, "");
        if (run({"/usr/bin/xclip", "-o", "-selection", "clipboard"}, out) != 0) return "<no clipboard text>";
        return readFile(out);
    }

private:
    PrivateXServer _server;
    TempDir _folder;
};

}  // namespace program_test

// An X server of a test's own, for tests that move the pointer and type: focus and the pointer belong to that
// test alone, whatever other tests do on the shared display meanwhile.
#pragma once

#include "ProgramHarness.h"

#include <csignal>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace program_test {

inline bool haveTool(const char* name) {
    return runTool({"/bin/sh", "-c", std::string("command -v ") + name + " >/dev/null"}) == 0;
}

class PrivateDisplay {
public:
    PrivateDisplay() {
        // Xvfb picks a free display number and writes it to the descriptor given (its standard output here).
        // Its complaints about numbers another server took meanwhile go to the same file: the number is the
        // line of digits alone.
        _server =
            std::make_unique<Child>(std::vector<std::string>{"/usr/bin/Xvfb", "-displayfd", "1", "-screen",
                                                             "0", "1920x1080x24", "-nolisten", "tcp"},
                                    std::map<std::string, std::string>{}, _folder.path() + "xvfb.out");
        pollUntil([this] {
            const std::string text = readFile(_folder.path() + "xvfb.out");
            const std::vector<std::string> lines = splitLines(text);
            // The last line may still be coming.
            const size_t whole = text.empty() || text.back() == '\n' ? lines.size() : lines.size() - 1;
            for (size_t i = 0; i < whole; ++i) {
                const std::string& line = lines[i];
                if (line.empty() || line.find_first_not_of("0123456789") != std::string::npos) continue;
                _name = ":" + line;
                return true;
            }
            return false;
        });
    }

    ~PrivateDisplay() {
        if (!_server->started()) return;
        // A clean end removes the server's lock files.
        _server->kill(SIGTERM);
        int status = 0;
        _server->waitExit(status, std::chrono::milliseconds(5000));
    }

    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;

    bool ready() const { return !_name.empty(); }
    const std::string& name() const { return _name; }

    // Runs a tool on this display to its end (bounded); its exit status, or -1. Its output goes to `output`.
    int run(const std::vector<std::string>& argv, const std::string& output = std::string()) {
        Child tool(argv, {{"DISPLAY", _name}}, output.empty() ? _folder.path() + "tool.out" : output);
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
    TempDir _folder;
    std::unique_ptr<Child> _server;
    std::string _name;
};

}  // namespace program_test

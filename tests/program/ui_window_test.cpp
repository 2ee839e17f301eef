// The real program with a person's input: on an X display of the test's own, xdotool clicks a button whose
// Lua click handler runs, types into a desktop text field, copies it with Ctrl+C (xclip reads the clipboard),
// pastes it into the other field with Ctrl+V, pastes text another program put on the clipboard, and copies
// through the right-button edit menu.
#include "ProgramRun.h"

#include <csignal>
#include <cstdlib>
#include <string>

using namespace program_test;

namespace {

bool haveTool(const char* name) {
    return runTool({"/bin/sh", "-c", std::string("command -v ") + name + " >/dev/null"}) == 0;
}

// An X server of the test's own: keyboard focus and the pointer belong to this test alone, whatever other
// tests do on the shared display meanwhile.
class PrivateDisplay {
public:
    PrivateDisplay() {
        // Xvfb picks a free display number and writes it to the descriptor given (its standard output here).
        _server =
            std::make_unique<Child>(std::vector<std::string>{"/usr/bin/Xvfb", "-displayfd", "1", "-screen",
                                                             "0", "1920x1080x24", "-nolisten", "tcp"},
                                    std::map<std::string, std::string>{}, _folder.path() + "xvfb.out");
        pollUntil([this] {
            const std::string text = readFile(_folder.path() + "xvfb.out");
            const size_t end = text.find('\n');
            if (end == std::string::npos || end == 0) return false;
            _name = ":" + text.substr(0, end);
            return true;
        });
    }

    ~PrivateDisplay() {
        if (!_server->started()) return;
        // A clean end removes the server's lock files.
        _server->kill(SIGTERM);
        int status = 0;
        _server->waitExit(status, std::chrono::milliseconds(5000));
    }

    bool ready() const { return !_name.empty(); }
    const std::string& name() const { return _name; }

    // Runs a tool on this display to its end (bounded); its exit status, or -1. Its output goes to `output`.
    int run(const std::vector<std::string>& argv, const std::string& output = std::string()) {
        Child tool(argv, {{"DISPLAY", _name}}, output.empty() ? _folder.path() + "tool.out" : output);
        int status = -1;
        if (!tool.waitExit(status)) return -1;
        return status;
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

std::string uiProject() {
    return HALVORA_SOURCE_DIR "/tests/program/fixtures/ui/";
}

}  // namespace

TEST(UiWindow, APersonClicksTypesCopiesAndPastesInTheRealWindow) {
    REQUIRE_DESKTOP();
    if (!haveTool("xdotool") || !haveTool("xclip")) GTEST_SKIP() << "xdotool and xclip are needed";
    PrivateDisplay display;
    ASSERT_TRUE(display.ready()) << "Xvfb did not start";

    ProgramEnvironment environment;
    ProgramRun run(environment, {}, {{"DISPLAY", display.name()}}, uiProject());
    ASSERT_TRUE(run.waitStarted());
    ASSERT_TRUE(run.scriptSaid("size 1280 720")) << readFile(environment.scriptOutput());
    const std::string window = std::to_string(run.window());
    ASSERT_NE(window, "0");

    auto said = [&](const std::string& line) {
        const bool seen = pollUntil([&] { return run.scriptSaid(line); });
        if (!seen)
            ADD_FAILURE() << "the script never said \"" << line << "\"; it said:\n"
                          << readFile(environment.scriptOutput()) << "program output:\n"
                          << readFile(environment.programOutput());
        return seen;
    };
    // Window pixels are scene units with y down here (a 1280 × 720 window, zoom 1).
    auto clickAt = [&](int x, int y) {
        return display.run({"/usr/bin/xdotool", "mousemove", "--window", window, "--sync", std::to_string(x),
                            std::to_string(y), "click", "1"}) == 0;
    };
    auto keys = [&](const std::string& combination) {
        return display.run({"/usr/bin/xdotool", "key", "--delay", "30", combination}) == 0;
    };

    // The button: its Lua click handler runs. The window maps a moment after the main script ran; a click
    // before that reaches the root window, so the first click is repeated until one arrives.
    ASSERT_TRUE(pollUntil([&] {
        return clickAt(200, 120) && pollUntil([&] { return run.scriptSaid("click ccui.Button"); },
                                              std::chrono::milliseconds(1000));
    })) << readFile(environment.scriptOutput());

    // Typing into the first field.
    ASSERT_TRUE(clickAt(640, 320));
    ASSERT_TRUE(said("first began "));
    ASSERT_TRUE(display.run({"/usr/bin/xdotool", "type", "--delay", "30", "hello"}) == 0);
    ASSERT_TRUE(said("first changed hello"));

    // Ctrl+C puts the text on the X clipboard, where other programs read it.
    ASSERT_TRUE(keys("ctrl+c"));
    EXPECT_TRUE(pollUntil([&] { return display.clipboard() == "hello"; })) << display.clipboard();

    // Ctrl+V in the second field: the first field's editing ends, the text arrives in the second.
    ASSERT_TRUE(clickAt(640, 520));
    ASSERT_TRUE(said("first ended hello"));
    ASSERT_TRUE(said("second began "));
    ASSERT_TRUE(keys("ctrl+v"));
    ASSERT_TRUE(said("second text hello"));

    // Text another program put on the clipboard is pasted too.
    const std::string source = environment.scratch.path() + "paste.txt";
    writeFile(source, "from outside");
    ASSERT_EQ(display.run({"/usr/bin/xclip", "-selection", "clipboard", "-i", source}), 0);
    ASSERT_TRUE(keys("ctrl+v"));
    ASSERT_TRUE(said("second text from outside"));

    // Ctrl+D clears the field.
    ASSERT_TRUE(keys("ctrl+d"));
    ASSERT_TRUE(said("second text "));

    // The right button opens the edit menu at the pointer; near the window's middle it opens to the left and
    // downwards, so its copy button is 60 pixels left of and 15 below the pointer. The menu grows for 0.3 s;
    // a click that comes too early lands on the menu's background, which closes it, and the whole try is
    // repeated. (Each xdotool command moves the pointer: asked to wait for a move to where the pointer
    // already is, xdotool waits 15 s.)
    ASSERT_TRUE(clickAt(640, 320));
    ASSERT_TRUE(said("second ended "));
    EXPECT_TRUE(pollUntil([&] {
        return display.run({"/usr/bin/xdotool", "mousemove", "--window", window, "--sync", "650", "322",
                            "click", "3", "sleep", "0.5", "mousemove", "--window", window, "--sync", "590",
                            "337", "click", "1"}) == 0 &&
               display.clipboard() == "hello";
    })) << display.clipboard();
    EXPECT_TRUE(run.child().isRunning());
}

// The real program with a person's input: on an X display of the test's own, xdotool clicks a button whose
// Lua click handler runs, types into a desktop text field, copies it with Ctrl+C (xclip reads the clipboard),
// pastes it into the other field with Ctrl+V, pastes text another program put on the clipboard, and copies
// through the right-button edit menu.
#include "PrivateDisplay.h"
#include "ProgramRun.h"

#include <cstdlib>
#include <string>

using namespace program_test;

TEST(UiWindow, APersonClicksTypesCopiesAndPastesInTheRealWindow) {
    REQUIRE_DESKTOP();
    if (!haveTool("xdotool") || !haveTool("xclip")) GTEST_SKIP() << "xdotool and xclip are needed";
    PrivateDisplay display;
    ASSERT_TRUE(display.ready()) << "Xvfb did not start";

    ProgramEnvironment environment;
    ProgramRun run(environment, {}, {{"DISPLAY", display.name()}}, fixtureProject("ui"));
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
    auto clickAt = [&](int x, int y) { return display.clickAt(run.window(), x, y); };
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

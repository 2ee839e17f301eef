// A close request asks the scripts first; a dropped file reaches the scripts' listener.
#include "ProgramRun.h"

using namespace program_test;

namespace {

// One row of the close test: the mode passed to the script through HALVORA_TEST_CLOSE, the line
// expected when the script is asked, and whether the window must survive the close request.
struct CloseCase {
    const char* mode;        // what the script's OnCloseWin32 does ("" : there is none)
    const char* scriptLine;  // what the script reports when asked ("" : nothing)
    bool staysOpen;
};

}  // namespace

TEST(CloseRequest, TheWindowStaysOpenOnlyWhenTheScriptsHandleTheClose) {
    REQUIRE_DESKTOP();
    const CloseCase cases[] = {
        {"handle", "close handled", true},
        {"error", "close failed", false},
        {"", "", false},
    };
    // Each case gets a fresh environment and program, so a program that ended in one case leaves
    // no lock or output behind for the next.
    for (const CloseCase& c : cases) {
        SCOPED_TRACE(std::string("OnCloseWin32 mode '") + c.mode + "'");
        ProgramEnvironment environment;
        ProgramRun run(environment, {}, {{"HALVORA_TEST_CLOSE", c.mode}});
        ASSERT_TRUE(run.waitStarted());
        const unsigned long window = run.window();
        ASSERT_NE(window, 0UL);

        ASSERT_EQ(runTool({x11sendPath(), "close", std::to_string(window)}), 0);
        // An empty scriptLine means no report is expected, so no wait is made.
        if (c.scriptLine[0]) {
            EXPECT_TRUE(pollUntil([&] { return run.scriptSaid(c.scriptLine); }));
        }

        // A window kept open must still handle events, so the test sends F11 and waits for the
        // width to change.
        if (c.staysOpen) {
            // Still handling events afterwards: a zoom key still changes the window.
            ASSERT_TRUE(sendKey(window, "F11"));
            EXPECT_TRUE(pollUntil([&] { return windowGeometry(window).width == 810; }));
            EXPECT_TRUE(run.child().isRunning());
        } else {
            int status = 0;
            EXPECT_TRUE(run.child().waitExit(status)) << "the window did not close";
            // A program that ends on its own, rather than by a signal, exits with status 1.
            EXPECT_EQ(status, 1);
        }
    }
}

TEST(FileDrop, ADroppedFileReachesTheScriptsListener) {
    REQUIRE_DESKTOP();
    ProgramEnvironment environment;
    ProgramRun run(environment);
    ASSERT_TRUE(run.waitStarted());
    ASSERT_TRUE(run.scriptSaid("drop listener")) << "the script could not add its listener:\n"
                                                 << readFile(environment.scriptOutput());
    const unsigned long window = run.window();
    // The space in this name makes sure a path with a space arrives intact.
    const std::string first = environment.scratch.path() + "first file.txt";
    const std::string second = environment.scratch.path() + "second.txt";
    writeFile(first, "1");
    writeFile(second, "2");

    ASSERT_EQ(runTool({x11sendPath(), "drop", std::to_string(window), first, second}), 0);
    const std::string dropped = "drop cc.EventCustom APP.EVENT.DROP";
    ASSERT_TRUE(pollUntil([&] { return run.scriptSaid(dropped); }));
    // Several files make one event.
    auto lines = run.scriptLines();
    // Both files come in one drop, so exactly one event line is expected, not one per file.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), dropped), 1);
}

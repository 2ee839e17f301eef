// The window lands on the screen: on a 1280 × 800 screen of the test's own it is centred in the work area at
// its final size, and one larger than the screen is shrunk to fit it.
#include "ProgramRun.h"

using namespace program_test;

TEST(WindowPlacement, TheWindowIsCentredOnTheScreenAndShrunkWhenLarger) {
    if (::access("/usr/bin/Xvfb", X_OK) != 0) GTEST_SKIP() << "no Xvfb";
    ASSERT_EQ(::access(programPath().c_str(), X_OK), 0) << "the program " << programPath() << " is missing";
    PrivateXServer server("1280x800x24");
    ASSERT_FALSE(server.display().empty()) << "the private X server did not start";

    const struct {
        const char* what;
        bool project;  // started on a project folder without config.json
        std::vector<std::string> args;
        WindowGeometry expected;
    } rows[] = {
        // The project makes the frame 1280 × 720: once 160 pixels off the screen's right edge.
        {"a project without config.json", true, {}, {0, 40, 1280, 720, true}},
        {"a smaller frame", false, {"-resolution", "800x600"}, {240, 100, 800, 600, true}},
        {"a frame larger than the screen", false, {"-resolution", "1600x1000"}, {0, 0, 1280, 800, true}},
        {"a frame taller than the screen", false, {"-resolution", "640x1600"}, {480, 0, 320, 800, true}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        ProgramEnvironment environment;
        TempDir project;
        auto env = environment.env();
        env["DISPLAY"] = server.display();
        std::vector<std::string> argv = {programPath()};
        if (row.project) argv.insert(argv.end(), {"-workdir", project.path()});
        argv.insert(argv.end(), row.args.begin(), row.args.end());
        Child program(argv, env, environment.programOutput());

        const unsigned long window = waitForWindow(environment, program);
        ASSERT_NE(window, 0UL) << readFile(environment.programOutput());
        WindowGeometry g;
        EXPECT_TRUE(pollUntil([&] {
            g = windowGeometryOn(server.display(), window);
            return g.x == row.expected.x && g.y == row.expected.y && g.width == row.expected.width &&
                   g.height == row.expected.height;
        })) << g.width
            << "x" << g.height << "+" << g.x << "+" << g.y;
        EXPECT_TRUE(program.isRunning());
    }
}

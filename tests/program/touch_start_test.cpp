// The real program with a person's pointer: on an X display of the test's own, xdotool presses the left
// button, drags and releases it, and the script's touch keeps where the press began in every phase.
#include "PrivateDisplay.h"
#include "ProgramRun.h"

#include <cstdio>
#include <string>
#include <vector>

using namespace program_test;

namespace {

// A reported phase: "<phase> x y from sx sy".
struct Phase {
    std::string name;
    int x = 0, y = 0, fromX = 0, fromY = 0;
};

std::vector<Phase> phases(const ProgramRun& run) {
    std::vector<Phase> out;
    for (const std::string& line : run.scriptLines()) {
        char name[16] = {};
        Phase p;
        if (std::sscanf(line.c_str(), "%15s %d %d from %d %d", name, &p.x, &p.y, &p.fromX, &p.fromY) == 5) {
            p.name = name;
            out.push_back(p);
        }
    }
    return out;
}

}  // namespace

TEST(TouchProgram, ADraggedPressKeepsItsStartLocationUntilTheRelease) {
    REQUIRE_DESKTOP();
    if (!haveTool("xdotool")) GTEST_SKIP() << "xdotool is needed";
    PrivateDisplay display;
    ASSERT_TRUE(display.ready()) << "Xvfb did not start";

    ProgramEnvironment environment;
    ProgramRun run(environment, {}, {{"DISPLAY", display.name()}}, fixtureProject("touch"));
    ASSERT_TRUE(run.waitStarted());
    int width = 0, height = 0;
    for (const std::string& line : run.scriptLines())
        std::sscanf(line.c_str(), "size %d %d", &width, &height);
    ASSERT_GT(height, 0) << readFile(environment.scriptOutput());
    const std::string window = std::to_string(run.window());
    ASSERT_NE(window, "0");
    auto ended = [&] {
        size_t count = 0;
        for (const Phase& p : phases(run))
            count += p.name == "ended";
        return count;
    };

    // The window maps a moment after the main script ran; a click before that reaches the root window, so
    // the first click is repeated until one arrives.
    ASSERT_TRUE(pollUntil([&] {
        return display.clickAt(run.window(), 50, 50) &&
               pollUntil([&] { return ended() == 1; }, std::chrono::milliseconds(1000));
    })) << readFile(environment.scriptOutput());
    const size_t before = phases(run).size();

    // Window pixels are scene units with y down here (zoom 1). Each move goes somewhere new: asked to wait
    // for a move to where the pointer already is, xdotool waits 15 s.
    ASSERT_EQ(display.run({"/usr/bin/xdotool",
                           "mousemove",
                           "--window",
                           window,
                           "--sync",
                           "200",
                           "150",
                           "mousedown",
                           "1",
                           "mousemove",
                           "--window",
                           window,
                           "--sync",
                           "260",
                           "190",
                           "mousemove",
                           "--window",
                           window,
                           "--sync",
                           "330",
                           "240",
                           "mouseup",
                           "1"}),
              0);
    ASSERT_TRUE(pollUntil([&] { return ended() == 2; })) << readFile(environment.scriptOutput());

    const std::vector<Phase> all = phases(run);
    const std::vector<Phase> drag(all.begin() + static_cast<long>(before), all.end());
    ASSERT_GE(drag.size(), 3u) << readFile(environment.scriptOutput());
    EXPECT_EQ(drag.front().name, "began");
    EXPECT_EQ(drag.front().x, 200);
    EXPECT_EQ(drag.front().y, height - 150);
    size_t moved = 0;
    for (const Phase& p : drag) {
        SCOPED_TRACE(p.name + " " + std::to_string(p.x) + " " + std::to_string(p.y));
        EXPECT_EQ(p.fromX, 200);
        EXPECT_EQ(p.fromY, height - 150);
        moved += p.name == "moved";
    }
    EXPECT_GE(moved, 1u) << "the drag reached the script";
    EXPECT_EQ(drag.back().name, "ended");
    EXPECT_EQ(drag.back().x, 330);
    EXPECT_EQ(drag.back().y, height - 240);
    EXPECT_TRUE(run.child().isRunning());
}

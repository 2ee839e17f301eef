// F11 and F12 step the window through the zoom steps and re-centre it; F8 turns it by 90 degrees.
#include "ProgramRun.h"

using namespace program_test;

namespace {

struct KeyStep {
    const char* key;
    int width;
    int height;
};

}  // namespace

TEST(WindowKeys, ZoomKeysStepTheScaleAndRecentreAndF8SwapsTheSides) {
    REQUIRE_DESKTOP();
    ProgramEnvironment environment;
    ProgramRun run(environment);
    ASSERT_TRUE(run.waitStarted());
    const unsigned long window = run.window();
    ASSERT_NE(window, 0UL);

    // With a project folder the window starts 1280 x 720 at the frame scale (1.0 here).
    ASSERT_TRUE(pollUntil([&] {
        WindowGeometry g = windowGeometry(window);
        return g.width == 1280 && g.height == 720;
    })) << windowGeometry(window).width
        << "x" << windowGeometry(window).height;

    // The first start sizes the frame at the 1280 / 720 ratio; from then on the ratio is the configured
    // frame's (960 x 640 in the fixture, so 1.5) and the frame is 1080 x 720 before the zoom.
    const KeyStep steps[] = {
        {"F11", 810, 540},    // 1.0 -> 0.75
        {"F11", 540, 360},    // 0.75 -> 0.5
        {"F8", 360, 540},     // turned
        {"F8", 540, 360},     // back
        {"F12", 810, 540},    // 0.5 -> 0.75
        {"F12", 1080, 720},   // 0.75 -> 1.0
        {"F12", 1620, 1080},  // 1.0 -> 1.5 (there is no 1.25)
    };

    // Each step starts from the one before: the first that goes wrong ends the test.
    for (const KeyStep& step : steps) {
        ASSERT_TRUE(sendKey(window, step.key));
        ASSERT_TRUE(pollUntil([&] {
            WindowGeometry g = windowGeometry(window);
            return g.width == step.width && g.height == step.height;
        })) << step.key
            << ": expected " << step.width << "x" << step.height << ", got " << windowGeometry(window).width
            << "x" << windowGeometry(window).height;
        if (step.key[1] == '1') {
            // Zoom steps re-centre the window in the 1920 x 1080 screen.
            ASSERT_TRUE(pollUntil([&] {
                WindowGeometry g = windowGeometry(window);
                return g.x == (1920 - step.width) / 2 && g.y == (1080 - step.height) / 2;
            })) << step.key
                << ": at " << windowGeometry(window).x << "," << windowGeometry(window).y;
        }
    }
    EXPECT_TRUE(run.child().isRunning());
}

// The real program plays sounds through cc.SimpleAudioEngine on OpenAL Soft's null device and reports what it
// answers; on an X display of the test's own, xdotool clicks a menu item (its Lua tap handler runs) and
// beside the items (the click reaches the layer below, and no tap handler).
#include "SoundFiles.h"
#include "PrivateDisplay.h"
#include "ProgramRun.h"

#include <algorithm>
#include <cstdio>
#include <string>

using namespace program_test;

namespace {

// A working OpenAL device without a sound card.
const std::map<std::string, std::string> kNullDevice = {{"ALSOFT_DRIVERS", "null"}};

long countLines(const ProgramRun& run, const std::string& prefix) {
    const auto lines = run.scriptLines();
    return std::count_if(lines.begin(), lines.end(),
                         [&prefix](const std::string& line) { return line.rfind(prefix, 0) == 0; });
}

}  // namespace

TEST(AudioMenuProgram, AScriptPlaysThroughTheSimpleAudioEngine) {
    REQUIRE_DESKTOP();
    ProgramEnvironment environment;
    const std::string sounds = environment.scratch.path() + "sounds/";
    makeFolders(sounds);
    const SoundSpec tone = {"tone.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 22050, 1, 0.5};
    ASSERT_TRUE(writeSound(sounds + tone.name, tone));

    auto env = kNullDevice;
    env["HALVORA_TEST_SOUNDS"] = sounds;
    ProgramRun run(environment, {}, env, fixtureProject("audio_menu"));
    ASSERT_TRUE(run.waitStarted());
    const std::vector<std::string> expected = {
        "effect 1",       "music playing true", "music paused false", "music stopped false",
        "volumes 0.25 1", "missing 0",
    };
    const auto lines = run.scriptLines();
    EXPECT_TRUE(std::search(lines.begin(), lines.end(), expected.begin(), expected.end()) != lines.end())
        << readFile(environment.scriptOutput()) << "program output:\n"
        << readFile(environment.programOutput());
    EXPECT_NE(readFile(environment.programOutput()).find("sound file not found: " + sounds + "missing.wav"),
              std::string::npos)
        << "the missing file is named on the terminal";
}

TEST(AudioMenuProgram, AClickOnAMenuItemRunsItsTapHandlerAndOneBesideDoesNot) {
    REQUIRE_DESKTOP();
    if (!haveTool("xdotool")) GTEST_SKIP() << "xdotool is needed";
    PrivateDisplay display;
    ASSERT_TRUE(display.ready()) << "Xvfb did not start";

    ProgramEnvironment environment;
    auto env = kNullDevice;
    env["DISPLAY"] = display.name();
    ProgramRun run(environment, {}, env, fixtureProject("audio_menu"));
    ASSERT_TRUE(run.waitStarted());
    const unsigned long window = run.window();
    ASSERT_NE(window, 0u);
    int x = 0, y = 0;
    for (const std::string& line : run.scriptLines())
        std::sscanf(line.c_str(), "item 6 at %d %d", &x, &y);
    ASSERT_GT(x, 0) << readFile(environment.scriptOutput());

    // The window maps a moment after the main script ran; a click before that reaches the root window, so
    // the first click is repeated until one arrives.
    ASSERT_TRUE(pollUntil([&] {
        return display.clickAt(window, x, y) &&
               pollUntil([&] { return run.scriptSaid("tap 6 cc.MenuItemFont"); },
                         std::chrono::milliseconds(1000));
    })) << readFile(environment.scriptOutput());
    EXPECT_EQ(countLines(run, "below"), 0) << "the menu keeps the clicks on its items";

    // Far left of the items, at the same height: the layer below gets the press, no item taps.
    const long taps = countLines(run, "tap ");
    ASSERT_TRUE(display.clickAt(window, 20, y));
    EXPECT_TRUE(pollUntil([&] { return run.scriptSaid("below"); })) << readFile(environment.scriptOutput());
    EXPECT_EQ(countLines(run, "tap "), taps) << readFile(environment.scriptOutput());
    EXPECT_TRUE(run.child().isRunning());
}

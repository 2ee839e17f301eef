// What a person typing the command line hears: a project folder that is not there, an option without its
// value and a word that is no option are one line each and the program starts anyway; a relative settings
// file is taken from where the program was started; a signal ends the program with its own status.
#include "ProgramRun.h"

#include <algorithm>
#include <csignal>

using namespace program_test;

namespace {

// The lines of the program's output that start with "halvora: ".
std::vector<std::string> programLines(const std::string& output) {
    std::vector<std::string> found;
    for (const std::string& line : splitLines(output))
        if (line.compare(0, 9, "halvora: ") == 0) found.push_back(line);
    return found;
}

}  // namespace

TEST(CommandLineLines, EachMistakeIsOneLineAndTheProgramStartsAnyway) {
    REQUIRE_DESKTOP();
    TempDir start;
    copyFixture(start.path() + "lobby/");
    const struct {
        const char* what;
        std::vector<std::string> args;   // run from `start`
        std::vector<std::string> lines;  // "<start>" stands for that folder
        bool scriptRuns;
    } rows[] = {
        {"a project folder that does not exist",
         {"-workdir", "nowhere"},
         {"halvora: the project folder <start>nowhere/ does not exist",
          "halvora: no main script: neither Halvora/hvMain.luac nor Halvora/hvMain.lua is in any of "},
         false},
        {"a project folder that is a file",
         {"-workdir", "lobby/src/Halvora/hvMain.lua"},
         {"halvora: the project folder <start>lobby/src/Halvora/hvMain.lua/ is not a folder",
          "halvora: no main script: neither Halvora/hvMain.luac nor Halvora/hvMain.lua is in any of "},
         false},
        {"an option without its value",
         {"-workdir", "lobby", "-writable-path"},
         {"halvora: option -writable-path is missing its value (ignored)"},
         true},
        {"words that are no options",
         {"lobby", "-workdir", "lobby", "again"},
         {"halvora: argument lobby is not an option (ignored)",
          "halvora: argument again is not an option (ignored)"},
         true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        ProgramEnvironment environment;
        std::vector<std::string> argv = {programPath()};
        argv.insert(argv.end(), row.args.begin(), row.args.end());
        Child program(argv, environment.env(), environment.programOutput(), start.path());
        const unsigned long window = waitForWindow(environment, program);
        // The window is titled once the main script had its turn, found or not.
        ASSERT_TRUE(window != 0 && pollUntil([&] { return windowTitle(window).compare(0, 3, "Zev") == 0; }))
            << readFile(environment.programOutput());
        EXPECT_TRUE(program.isRunning());
        const std::vector<std::string> lines = programLines(readFile(environment.programOutput()));
        ASSERT_EQ(lines.size(), row.lines.size()) << readFile(environment.programOutput());
        for (size_t i = 0; i < lines.size(); ++i) {
            std::string expected = row.lines[i];
            const size_t mark = expected.find("<start>");
            if (mark != std::string::npos) expected.replace(mark, 7, start.path());
            EXPECT_EQ(lines[i].compare(0, expected.size(), expected), 0) << lines[i];
        }
        const std::vector<std::string> said = splitLines(readFile(environment.scriptOutput()));
        EXPECT_EQ(std::find(said.begin(), said.end(), "started") != said.end(), row.scriptRuns);
    }
}

TEST(CommandLineLines, ARelativeSettingsFileIsTakenFromWhereTheProgramWasStarted) {
    REQUIRE_DESKTOP();
    TempDir start;
    copyFixture(start.path() + "lobby/");
    writeFile(start.path() + "my-settings.json", readFile(HALVORA_TEST_SETTINGS));
    writeFile(start.path() + "broken-settings.json", "{");
    auto envWith = [](const ProgramEnvironment& environment, const char* settings) {
        auto env = environment.env();
        env["HALVORA_SETTINGS"] = settings;
        return env;
    };

    // A broken one is reported by its whole name, as it is found.
    ProgramEnvironment first;
    Child broken({programPath(), "-workdir", "lobby"}, envWith(first, "broken-settings.json"),
                 first.programOutput(), start.path());
    int status = 0;
    ASSERT_TRUE(broken.waitExit(status));
    EXPECT_EQ(status, 1);
    const std::vector<std::string> lines = programLines(readFile(first.programOutput()));
    ASSERT_EQ(lines.size(), 1u) << readFile(first.programOutput());
    const std::string named =
        "halvora: settings file " + start.path() + "broken-settings.json: not valid JSON";
    EXPECT_EQ(lines[0].compare(0, named.size(), named), 0) << lines[0];

    // A good one is used.
    ProgramEnvironment second;
    Child program({programPath(), "-workdir", "lobby"}, envWith(second, "./my-settings.json"),
                  second.programOutput(), start.path());
    EXPECT_TRUE(pollUntil([&] {
        const std::vector<std::string> said = splitLines(readFile(second.scriptOutput()));
        return std::find(said.begin(), said.end(), "started") != said.end() || !program.isRunning();
    }));
    EXPECT_TRUE(program.isRunning()) << readFile(second.programOutput());
    EXPECT_TRUE(programLines(readFile(second.programOutput())).empty()) << readFile(second.programOutput());
}

TEST(CommandLineLines, TheProgramEndsWithStatusOneOnItsOwnAndWithTheSignalsStatusWhenSignalled) {
    REQUIRE_DESKTOP();
    // A closed window ends the program by itself.
    ProgramEnvironment closed;
    ProgramRun closedRun(closed);
    ASSERT_TRUE(closedRun.waitStarted());
    ASSERT_EQ(runTool({x11sendPath(), "close", std::to_string(closedRun.window())}), 0);
    int status = 0;
    ASSERT_TRUE(closedRun.child().waitExit(status));
    EXPECT_EQ(status, 1);

    // A signal ends it as the signal does (a shell shows 128 + the signal's number).
    ProgramEnvironment signalled;
    ProgramRun signalledRun(signalled);
    ASSERT_TRUE(signalledRun.waitStarted());
    signalledRun.child().kill(SIGTERM);
    ASSERT_TRUE(signalledRun.child().waitExit(status));
    EXPECT_EQ(status, 128 + SIGTERM);
}

// What a person who starts the program from a terminal sees when something goes wrong: one line on stderr
// (and in the program log once it is open), and relative paths in the options taken from where they started.
#include "ProgramRun.h"

#include <algorithm>
#include <sys/stat.h>

using namespace program_test;

namespace {

const char* const kZevTitle = "Zev";

// The lines of the program's output that report a failure: its own and the Lua stack's.
std::vector<std::string> failureLines(const std::string& output) {
    std::vector<std::string> found;
    for (const std::string& line : splitLines(output))
        if (line.compare(0, 9, "halvora: ") == 0 || line.compare(0, 12, "[LUA ERROR] ") == 0)
            found.push_back(line);
    return found;
}

// The texts of the program log's lines (after the time stamp).
std::vector<std::string> logTexts(const std::string& logFile) {
    std::vector<std::string> texts;
    for (const std::string& line : splitLines(readFile(logFile))) {
        size_t tab = line.find('\t');
        if (tab != std::string::npos) texts.push_back(line.substr(tab + 1));
    }
    return texts;
}

std::string replaced(std::string text, const std::string& mark, const std::string& by) {
    size_t at = text.find(mark);
    if (at != std::string::npos) text.replace(at, mark.size(), by);
    return text;
}

int modeOf(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 ? static_cast<int>(info.st_mode & 0777) : -1;
}

}  // namespace

TEST(TerminalLines, EachFailureThatLeavesTheProgramRunningIsOneLineOnStderr) {
    REQUIRE_DESKTOP();
    const struct {
        const char* what;
        const char* mainScript;  // null: the project has none
        std::vector<std::string> extraArgs;
        const char* lineStart;  // "<project>" stands for the project folder
        const char* lineHolds;  // with "<project>" as above
        bool inLog;             // only what happens once the log is open goes there too
    } rows[] = {
        {"no main script",
         nullptr,
         {},
         "halvora: no main script: neither Halvora/hvMain.luac nor Halvora/hvMain.lua is in any of ",
         ", <project>src/",
         true},
        {"a main script that does not compile",
         "local x = 1\nx = = 2\n",
         {},
         "halvora: the main script does not load: <project>src/Halvora/hvMain.lua:2: ",
         "near '='",
         true},
        // Lua cuts a long chunk name short, so only the line and the message are sure to show.
        {"a Lua error with no __G__TRACKBACK__",
         "local t\nlocal y = t.x\n",
         {},
         "[LUA ERROR] ",
         "\"]:2: attempt to index local 't' (a nil value)",
         true},
        // The handler is looked up before the main script's chunk runs, so the one it defines is not there
        // yet.
        {"a Lua error in the body of a main script that defines __G__TRACKBACK__",
         "function __G__TRACKBACK__(message) end\nlocal t\nlocal y = t.x\n",
         {},
         "[LUA ERROR] ",
         "\"]:3: attempt to index local 't' (a nil value)",
         true},
        {"an unknown option",
         "",
         {"-no-such-option"},
         "halvora: unknown option -no-such-option (ignored)",
         "",
         false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        ProgramEnvironment environment;
        TempDir project;
        makeFolders(project.path() + "src/Halvora");
        const std::string script = project.path() + "src/Halvora/hvMain.lua";
        if (row.mainScript) writeFile(script, row.mainScript);

        ProgramRun run(environment, row.extraArgs, {}, project.path());
        // The window is titled after the main script had its turn, failed or not.
        unsigned long window = 0;
        ASSERT_TRUE(pollUntil([&] {
            return (window = run.window()) != 0 && windowTitle(window).compare(0, 3, kZevTitle) == 0;
        })) << readFile(environment.programOutput());
        EXPECT_TRUE(run.child().isRunning());

        const std::vector<std::string> lines = failureLines(readFile(environment.programOutput()));
        const std::string start = replaced(row.lineStart, "<project>", project.path());
        ASSERT_EQ(lines.size(), 1u) << readFile(environment.programOutput());
        EXPECT_EQ(lines[0].compare(0, start.size(), start), 0) << lines[0];
        EXPECT_NE(lines[0].find(replaced(row.lineHolds, "<project>", project.path())), std::string::npos)
            << lines[0];

        const std::string logged = lines[0].compare(0, 9, "halvora: ") == 0 ? lines[0].substr(9) : lines[0];
        const std::vector<std::string> log = logTexts(environment.scratch.path() + "writable/Halvora.log");
        EXPECT_EQ(std::count(log.begin(), log.end(), logged), row.inLog ? 1 : 0) << logged;
    }
}

TEST(TerminalLines, RelativeFoldersAreTakenFromWhereTheProgramWasStartedAndAMissingWritableFolderIsMade) {
    REQUIRE_DESKTOP();
    ProgramEnvironment environment;
    TempDir start;
    copyFixture(start.path() + "lobby/");

    Child program({programPath(), "-workdir", "lobby", "-writable-path", "saved/data"}, environment.env(),
                  environment.programOutput(), start.path());
    ASSERT_TRUE(pollUntil([&] {
        const auto lines = splitLines(readFile(environment.scriptOutput()));
        return std::find(lines.begin(), lines.end(), "started") != lines.end();
    })) << "the main script in ./lobby did not run:\n"
        << readFile(environment.programOutput());

    // Made private, the parent it needed too, and used: the program log of this start is in it.
    EXPECT_EQ(modeOf(start.path() + "saved"), 0700);
    EXPECT_EQ(modeOf(start.path() + "saved/data"), 0700);
    const std::vector<std::string> log = logTexts(start.path() + "saved/data/Halvora.log");
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "启动程序");
    EXPECT_TRUE(failureLines(readFile(environment.programOutput())).empty());
}

TEST(TerminalLines, AWritableFolderThatCannotBeMadeStopsTheStartWithALine) {
    REQUIRE_DESKTOP();
    ProgramEnvironment environment;
    const std::string blocker = environment.scratch.path() + "a-file";
    writeFile(blocker, "in the way");
    ProgramRun run(environment, {"-writable-path", blocker + "/data"});
    int status = 0;
    ASSERT_TRUE(run.child().waitExit(status));
    EXPECT_EQ(status, 1);
    const std::vector<std::string> lines = failureLines(readFile(environment.programOutput()));
    ASSERT_EQ(lines.size(), 1u) << readFile(environment.programOutput());
    const std::string start = "halvora: the writable folder " + blocker + "/data/ cannot be used: ";
    EXPECT_EQ(lines[0].compare(0, start.size(), start), 0) << lines[0];
    EXPECT_EQ(readFile(environment.lockPath()), "");
    EXPECT_FALSE(run.scriptSaid("started"));
}

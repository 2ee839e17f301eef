// The real program starts on a project: its main script runs, searches in the documented order, the log
// opens with the start line and the window gets its title.
#include "ProgramRun.h"

using namespace program_test;

TEST(ProgramStart, SearchesWritableFolderUploadFolderFirstSearchFoldersThenProjectInThatOrder) {
    REQUIRE_DESKTOP();
    ProgramEnvironment environment;
    TempDir project, writable, first, second;
    copyFixture(project.path());
    // The upload folder lies in the environment's data folder, not in the writable folder passed
    // on the command line.
    const std::string upload = environment.dataDir.path() + "Halvora/debugruntime/";

    // Every folder that should be searched holds a probe; the script reports them in search order.
    const std::vector<std::string> expected = {
        writable.path(),
        writable.path() + "res/",
        writable.path() + "src/",
        upload,
        first.path(),
        second.path(),
        project.path(),
        project.path() + "src/",
        project.path() + "res/",
    };
    for (const std::string& folder : expected) {
        makeFolders(folder);
        writeFile(folder + "searchprobe.txt", "probe");
    }

    ProgramRun run(
        environment,
        {"-writable-path", writable.path(), "-first-search-path", first.path() + ";" + second.path()}, {},
        project.path());
    ASSERT_TRUE(run.waitStarted());

    std::vector<std::string> searched;
    for (const std::string& line : run.scriptLines())
        if (line.compare(0, 7, "search ") == 0) {
            std::string path = line.substr(7);
            // Cuts each reported probe path after its last slash, so "search
            // /w/res/searchprobe.txt" becomes "/w/res/" and can be compared with the expected
            // folders.
            searched.push_back(path.substr(0, path.rfind('/') + 1));
        }
    EXPECT_EQ(searched, expected);

    // The program log of this start, in the writable folder, opens with the start line.
    std::vector<std::string> log = splitLines(readFile(writable.path() + "Halvora.log"));
    ASSERT_FALSE(log.empty());
    const std::string& firstLine = log.front();
    // The start line carries a prefix before a tab; only the text after the tab is compared.
    ASSERT_NE(firstLine.find('\t'), std::string::npos);
    EXPECT_EQ(firstLine.substr(firstLine.find('\t') + 1), "启动程序");
}

TEST(ProgramStart, MainScriptRunsAndTheWindowIsTitledCentredAndSizedForTheProject) {
    REQUIRE_DESKTOP();
    ProgramEnvironment environment;
    // The position asked for is overridden: the expectations below want the centred place.
    ProgramRun run(environment, {"-position", "10,10"});
    ASSERT_TRUE(run.waitStarted());
    const unsigned long window = run.window();
    ASSERT_NE(window, 0UL);
    EXPECT_TRUE(pollUntil([&] {
        return windowTitle(window) == "Zev    F8:旋转90度  F11:缩小窗口   F12:放大窗口";
    })) << windowTitle(window);
    // A project folder makes the frame 1280 x 720 whatever the configured 960 x 640; the window is centred
    // at that size, whatever "-position" says.
    const WindowGeometry g = windowGeometry(window);
    // On a 1920 x 1080 screen, centring 1280 x 720 gives x = 320 and y = 180.
    EXPECT_EQ(g.x, (1920 - 1280) / 2);
    EXPECT_EQ(g.y, (1080 - 720) / 2);
    EXPECT_EQ(g.width, 1280);
    EXPECT_EQ(g.height, 720);
    EXPECT_TRUE(run.child().isRunning());
}

TEST(ProgramStart, AFolderAsFirstArgumentOnlyLocatesTheConfiguration) {
    REQUIRE_DESKTOP();
    ProgramEnvironment environment;
    TempDir project;
    makeFolders(project.path() + "src/Halvora");
    writeFile(project.path() + "config.json", R"({"init_cfg": {"width": 800, "height": 600}})");
    writeFile(project.path() + "src/Halvora/hvMain.lua",
              readFile(fixtureProject() + "src/Halvora/hvMain.lua"));

    // Started directly and not through ProgramRun, so the folder is the only argument the program
    // gets.
    Child program({programPath(), project.path()}, environment.env(), environment.programOutput());
    const unsigned long window = waitForWindow(environment, program);
    ASSERT_NE(window, 0UL) << readFile(environment.programOutput());
    // The title comes after the main script had its chance to run.
    ASSERT_TRUE(pollUntil([&] { return windowTitle(window).compare(0, 3, "Zev") == 0; }));
    const WindowGeometry g = windowGeometry(window);
    // The 800 x 600 of config.json in the folder is applied, yet the folder's main script never
    // runs.
    EXPECT_EQ(g.width, 800);
    EXPECT_EQ(g.height, 600);
    EXPECT_EQ(readFile(environment.scriptOutput()), "") << "the folder is not the running project";
}

TEST(ProgramStart, AMissingMainScriptStillShowsAndTitlesTheWindow) {
    REQUIRE_DESKTOP();
    ProgramEnvironment environment;
    TempDir project;  // no scripts at all
    ProgramRun run(environment, {}, {}, project.path());
    unsigned long window = 0;
    ASSERT_TRUE(pollUntil([&] { return (window = run.window()) != 0; }))
        << readFile(environment.programOutput());
    EXPECT_TRUE(pollUntil([&] { return windowTitle(window).compare(0, 3, "Zev") == 0; }));
    EXPECT_TRUE(run.child().isRunning());
}

TEST(ProgramStart, ABrokenSettingsFileStopsTheStartWithItsNameOnStderrAndInTheLog) {
    REQUIRE_DESKTOP();
    ProgramEnvironment environment;
    TempDir writable;
    const std::string settings = environment.scratch.path() + "broken-settings.json";
    // Settings that end in the middle of an object cannot be parsed.
    writeFile(settings, "{ \"scriptKey\": ");
    ProgramRun run(environment, {"-writable-path", writable.path()}, {{"HALVORA_SETTINGS", settings}});
    int status = 0;
    ASSERT_TRUE(run.child().waitExit(status));
    // The start stops with status 1 before any window exists.
    EXPECT_EQ(status, 1);
    EXPECT_NE(readFile(environment.programOutput()).find(settings), std::string::npos);
    EXPECT_NE(readFile(writable.path() + "Halvora.log").find(settings), std::string::npos);
    EXPECT_EQ(run.window(), 0UL);
}

TEST(ProgramStart, AWindowThatCannotBeMadeEndsTheStartWithALineAndALockLeftFree) {
    REQUIRE_DESKTOP();
    ProgramEnvironment environment;
    // A resolution no display can hold makes window creation fail.
    ProgramRun run(environment, {"-resolution", "100000x100000"});
    int status = 0;
    ASSERT_TRUE(run.child().waitExit(status));
    EXPECT_EQ(status, 1);
    EXPECT_NE(readFile(environment.programOutput()).find("halvora: cannot create"), std::string::npos);
    // An empty lock file shows the lock was given up before the program ended.
    EXPECT_EQ(readFile(environment.lockPath()), "");
    EXPECT_FALSE(run.scriptSaid("started"));
}

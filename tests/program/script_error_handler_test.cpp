// The calls the program makes into the scripts by itself (the close request, the download end) hand a script
// error to the scripts' __G__TRACKBACK__ when they define one, and otherwise write the "[LUA ERROR]" line to
// the terminal and the log.
#include "ProgramRun.h"

#include <string>

using namespace program_test;

TEST(ScriptErrorHandler, TheProgramsOwnCallsReachTheScriptsHandlerOrWriteTheErrorLine) {
    REQUIRE_DESKTOP();
    const char* const kErrors[] = {"download end broke", "the window may close"};
    for (const bool withHandler : {false, true}) {
        SCOPED_TRACE(withHandler ? "with __G__TRACKBACK__" : "without __G__TRACKBACK__");
        ProgramEnvironment environment;
        ProgramRun run(environment, {},
                       {{"HALVORA_TEST_CLOSE", "error"},
                        {"HALVORA_TEST_DOWNLOAD_ERROR", "1"},
                        {"HALVORA_TEST_TRACEBACK", withHandler ? "1" : ""}});
        ASSERT_TRUE(run.waitStarted());
        ASSERT_TRUE(pollUntil([&] { return run.scriptSaid("download ended false"); }))
            << readFile(environment.scriptOutput());
        const unsigned long window = run.window();
        ASSERT_NE(window, 0UL);
        ASSERT_EQ(runTool({x11sendPath(), "close", std::to_string(window)}), 0);
        int status = 0;
        ASSERT_TRUE(run.child().waitExit(status)) << "the window did not close";
        EXPECT_TRUE(run.scriptSaid("close failed"));

        const std::string script = readFile(environment.scriptOutput());
        const std::string terminal = readFile(environment.programOutput());
        const std::string log = readFile(environment.scratch.path() + "writable/Halvora.log");
        for (const char* error : kErrors) {
            SCOPED_TRACE(error);
            const std::string line = std::string(": ") + error;
            const bool traced =
                script.find("traced ") != std::string::npos && script.find(line) != std::string::npos;
            EXPECT_EQ(traced, withHandler) << script;
            EXPECT_EQ(terminal.find(line) != std::string::npos, !withHandler) << terminal;
            EXPECT_EQ(log.find(line) != std::string::npos, !withHandler) << log;
        }
        EXPECT_EQ(terminal.find("[LUA ERROR]") != std::string::npos, !withHandler) << terminal;
    }
}

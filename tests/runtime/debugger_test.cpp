// The script debugger: offered through package.preload, and a Python controller that stops a script at a
// breakpoint, reads its variables, steps into, out of and over calls, and lets it run to its end; one that
// falls silent or sends an endless line is let go.
#include "LuaTestFixture.h"
#include "RuntimeTestSupport.h"

#include "DebuggerPreload.h"
#include "PythonPeer.h"

namespace {

class DebuggerTest : public LuaTest {
protected:
    // Runs path under the debugger, attached to the controller (which prints its port first) with `wait` as
    // start's third argument, and expects the controller's session to end well.
    void debugUnder(PythonPeer& controller, const std::string& path, const std::string& wait = "nil") {
        const std::string port = controller.waitForLine("PORT ");
        ASSERT_FALSE(port.empty()) << controller.transcript();
        run("local debugger = require('debugger') assert(debugger.start('127.0.0.1', " + port + ", " + wait +
            ")) dofile('" + path + "') debugger.stop()");
        EXPECT_EQ(controller.waitForExit(), 0) << controller.transcript();
        EXPECT_EQ(controller.linesWith("RESULT "), std::vector<std::string>{"ok"}) << controller.transcript();
    }
};

TEST_F(DebuggerTest, ThePreloadIsTheCompiledModule) {
    EXPECT_EQ(eval("package.preload.debugger"), "nil");
    registerDebuggerPreload(L);
    EXPECT_EQ(eval("type(package.preload.debugger)"), "function");
    EXPECT_EQ(eval("type(require('debugger').start)"), "function");
    EXPECT_EQ(eval("require('debugger').isAttached()"), "false");
    // Without a controller to reach, the script is told and runs on undebugged.
    EXPECT_EQ(
        eval("select(2, require('debugger').start('127.0.0.1', " + std::to_string(freeLoopbackPort()) + "))"),
        "connection refused");
    EXPECT_EQ(eval("require('debugger').isAttached()"), "false");
}

TEST_F(DebuggerTest, AControllerStopsAtABreakpointReadsVariablesAndSteps) {
    const std::string folder = makeScratchFolder("debugger");
    writeFile(folder + "dbg_target.lua",
              "local function double(n)\n"       // 1
              "    local twice = n * 2\n"        // 2
              "    return twice\n"               // 3
              "end\n"                            // 4
              "local total = 0\n"                // 5
              "for i = 1, 3 do\n"                // 6
              "    local x = i * 10\n"           // 7
              "    total = total + double(x)\n"  // 8
              "end\n"                            // 9
              "result = total\n");               // 10
    PythonPeer controller("debug_controller.py", {"dbg_target.lua"});
    registerDebuggerPreload(L);
    debugUnder(controller, folder + "dbg_target.lua");
    EXPECT_EQ(eval("result"), "120");
    EXPECT_EQ(eval("require('debugger').isAttached()"), "false");
}

TEST_F(DebuggerTest, AControllerThatFallsSilentOrSendsAnEndlessLineIsLetGo) {
    const std::string folder = makeScratchFolder("debugger");
    writeFile(folder + "dbg_run.lua", "finished = (finished or 0) + 1\n");
    const struct {
        const char* session;
        const char* wait;  // seconds a paused script waits for a command
    } rows[] = {
        {"silent", "0.5"},
        {"endless-line", "nil"},
    };
    registerDebuggerPreload(L);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.session);
        PythonPeer controller("debug_controller.py", {"dbg_run.lua", row.session});
        // Paused at its first line, the script waits for the controller, and is let go.
        debugUnder(controller, folder + "dbg_run.lua", row.wait);
        EXPECT_EQ(eval("require('debugger').isAttached()"), "false");
        // What the script did not take sat in the system's socket buffers: a few megabytes at most.
        for (const std::string& sent : controller.linesWith("SENT "))
            EXPECT_LT(std::stoll(sent), 64ll << 20);
    }
    EXPECT_EQ(eval("finished"), "2");
}

}  // namespace

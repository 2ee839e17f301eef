// Scenes and 2D physics from a lobby script in the real program: the enter and exit order of pushScene,
// popScene and replaceScene, bodies that fall onto a ground and rest there, a contact its begin handler
// refuses, point, ray and rectangle queries, a physics scene nested in the main scene and the main scene's
// own world; and the game connection, which keeps working while the script's scene runs until a restart asked
// for from that scene brings the main scene back.
#include "GamePeer.h"
#include "ProgramRun.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

using namespace program_test;

namespace {

// Waits until the script says "done" (true), reports a Lua failure, or the program ends.
bool waitDone(ProgramRun& run) {
    pollUntil([&run] {
        for (const std::string& line : run.scriptLines())
            if (line == "done" || line.rfind("failed", 0) == 0) return true;
        return !run.child().isRunning();
    });
    return run.scriptSaid("done");
}

std::vector<std::string> linesStarting(const std::vector<std::string>& lines, const std::string& prefix) {
    std::vector<std::string> out;
    for (const std::string& line : lines)
        if (line.rfind(prefix, 0) == 0) out.push_back(line);
    return out;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines)
        out += line + "\n";
    return out;
}

}  // namespace

TEST(ScenePhysicsProgram, ALobbyScriptSwitchesScenesAndItsBodiesFallCollideAndAreFound) {
    REQUIRE_DESKTOP();
    ProgramEnvironment environment;
    ProgramRun run(environment, {}, {}, fixtureProject("physics"));
    ASSERT_TRUE(run.waitStarted());
    ASSERT_TRUE(waitDone(run)) << joined(run.scriptLines()) << readFile(environment.programOutput());
    const std::vector<std::string> lines = run.scriptLines();

    // The main scene is run over but never cleaned up; a script's scene that leaves the stack is.
    EXPECT_EQ(linesStarting(lines, "event "), std::vector<std::string>({
                                                  "event main exitTransitionStart",
                                                  "event main exit",
                                                  "event cover enter",
                                                  "event cover enterTransitionFinish",
                                                  "event cover exitTransitionStart",
                                                  "event cover exit",
                                                  "event cover cleanup",
                                                  "event main enter",
                                                  "event main enterTransitionFinish",
                                                  "event main exitTransitionStart",
                                                  "event main exit",
                                                  "event game enter",
                                                  "event game enterTransitionFinish",
                                                  "event game exitTransitionStart",
                                                  "event game exit",
                                                  "event game cleanup",
                                                  "event main enter",
                                                  "event main enterTransitionFinish",
                                              }))
        << joined(lines);

    // Boxes of 40 dropped under gravity (0, -500) rest on the ground's top at 100.
    const std::vector<std::string> rests = linesStarting(lines, "rest ");
    ASSERT_EQ(rests.size(), 3u) << joined(lines);
    for (const std::string& rest : rests) {
        const int y = std::atoi(rest.substr(rest.rfind(' ') + 1).c_str());
        EXPECT_NEAR(y, 120, 3) << rest;
    }
    for (const char* box : {"box1", "box2", "box3"})
        EXPECT_TRUE(run.scriptSaid(std::string("contact ") + box + " ground")) << box << "\n"
                                                                               << joined(lines);
    for (const char* line :
         {"ghost through the ground true", "queryPoint box1", "rayCast box2,ground", "queryRect box3",
          "nested fell true", "nested world inner true", "nested world main true", "direct fell true"})
        EXPECT_TRUE(run.scriptSaid(line)) << line << "\n" << joined(lines);
    EXPECT_EQ(linesStarting(lines, "queryPoint ").size(), 1u);
    EXPECT_EQ(linesStarting(lines, "queryRect ").size(), 1u);
}

TEST(ScenePhysicsProgram,
     TheGameConnectionKeepsWorkingUnderAScriptsSceneUntilARestartBringsTheMainSceneBack) {
    REQUIRE_DESKTOP();
    // The script says hello once its own scene runs; a keep-alive probe comes while it runs; the peer's
    // packet reaches the script's read handler there, which answers and asks for a restart; the restart
    // closes the old state's connection.
    GamePeer peer(R"([
        {"op": "set", "answer_probes": true},
        {"op": "expect", "main": 1, "sub": 1, "timeout": 60},
        {"op": "expect", "main": 0, "sub": 3, "timeout": 60},
        {"op": "send", "main": 2, "sub": 2, "body": "6869"},
        {"op": "expect", "main": 1, "sub": 2, "timeout": 60},
        {"op": "wait_close", "timeout": 60}
    ])");
    ASSERT_TRUE(peer.started());
    ProgramEnvironment environment;
    ProgramRun run(environment, {}, {{"HALVORA_TEST_PEER_PORT", std::to_string(peer.port())}},
                   fixtureProject("physics"));
    ASSERT_TRUE(run.waitStarted());
    ASSERT_TRUE(waitDone(run)) << joined(run.scriptLines()) << readFile(environment.programOutput());

    for (const char* line : {"connected 0", "game scene running", "read 2/2 hi in game", "restarting",
                             "restarted main running true children 0 world nil"})
        EXPECT_TRUE(run.scriptSaid(line)) << line << "\n" << joined(run.scriptLines());
    EXPECT_FALSE(run.scriptSaid("closed")) << "a restart closes the old sockets without calling the scripts";
    EXPECT_NE(peer.waitForLine({"\"ev\": \"eof\""}, 60.0), "");
    EXPECT_EQ(peer.linesWith({"\"ev\": \"expect\"", "\"ok\": true"}).size(), 3u) << [&] {
        std::string all;
        for (const std::string& line : peer.lines())
            all += line + "\n";
        return all;
    }();
}

// The real program runs a main script that works the 3D physics world and the navigation mesh through the
// Lua bindings alone: the main scene takes a world in place, a scene made with physics replaces it, rays
// meet the floor, a ball falls onto it and its collision reaches Lua, and an agent walks to its destination.
#include "ProgramRun.h"

#include <string>

using namespace program_test;

TEST(ThreeDProgram, ScriptsCastRaysDropBodiesHearCollisionsAndWalkAgents) {
    REQUIRE_DESKTOP();
    ProgramEnvironment environment;
    ProgramRun run(environment, {}, {}, fixtureProject("threed"));
    ASSERT_TRUE(run.waitStarted());

    // What the script reports; the lines of one world come in this order, but the worlds run side by side.
    const char* findings[] = {
        "main world cc.Physics3DWorld",
        "scene world cc.Physics3DWorld",
        "plain scene world nil",
        "ray true true at 0.00",  // straight down onto the floor's top
        "ray beside false nil",
        // The main scene's world steps while the main scene runs.
        "main world steps",
        // The ball's node follows it down; the collision reaches Lua with both bodies and a contact point.
        "ball falls true",
        "collision true cc.Physics3DRigidBody normal 1.00 on the floor true",
        "ball rests on the floor true",
        // The agent reports from about eleven metres away down to arrival, then no more.
        "agent reported true from true to true",
        "agent arrived true node follows true",
    };
    // One bounded wait for all of them; a script error or the program's end cuts it short.
    auto allSaid = [&] {
        for (const char* line : findings)
            if (!run.scriptSaid(line)) return false;
        return true;
    };
    pollUntil([&] {
        return allSaid() || !run.child().isRunning() ||
               readFile(environment.scriptOutput()).find("lua error") != std::string::npos;
    });
    for (const char* line : findings)
        EXPECT_TRUE(run.scriptSaid(line)) << "the script never said \"" << line << "\"";
    for (const std::string& line : run.scriptLines())
        EXPECT_EQ(line.find("lua error"), std::string::npos) << line;
    if (HasFailure())
        ADD_FAILURE() << "the script said:\n"
                      << readFile(environment.scriptOutput()) << "program output:\n"
                      << readFile(environment.programOutput());
}

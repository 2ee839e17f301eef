// cc.NavMeshAgent:move from scripts: progress reports to a Lua function each frame until arrival, refused
// destinations, and the functions released with their agent; obstacles agents walk round.
#include "ThreeDFixture.h"

#include "navmesh/NavMesh.h"
#include "navmesh/NavMeshAgent.h"

using namespace cocos2d;

namespace {

// Floor mesh on the scene, with a node at (-5, 0, -5) carrying a default agent, which Lua sees as
// the global `agent`.
class NavMeshBindTest : public threed::BindTest {
protected:
    void SetUp() override {
        threed::BindTest::SetUp();
        NavMesh* mesh = NavMesh::create(threed::fixture("floor.obj"));
        ASSERT_NE(mesh, nullptr);
        scene->setNavMesh(mesh);
        node = Node::create();
        node->setPosition3D(Vec3(-5, 0, -5));
        agent = NavMeshAgent::create(NavMeshAgentParam());
        node->addComponent(agent);
        scene->addChild(node);
        setGlobal("agent", agent, "cc.NavMeshAgent");
    }
    void TearDown() override {
        // Lua-side references to the agent and the obstacle are dropped and collected before the
        // node and the scene go.
        run("agent, steps, args, obstacle, obstacleNode, closest = nil");
        lua_gc(L, LUA_GCCOLLECT, 0);
        node = nullptr;
        threed::BindTest::TearDown();
    }
    Node* node = nullptr;
    NavMeshAgent* agent = nullptr;
};

TEST_F(NavMeshBindTest, TheAgentWalksToItsDestinationReportingEachFrame) {
    // move is expected to return the agent itself. The function receives that same agent as
    // cc.NavMeshAgent userdata and the distance left as a number.
    run(R"(
        steps = {}
        same = agent:move({x = 5, y = 0, z = 5}, function(a, left)
            args = tolua.type(a) .. ',' .. type(left) .. ',' .. tostring(a == agent)
            steps[#steps + 1] = left
        end) == agent
    )");
    EXPECT_EQ(eval("same"), "true");
    // The limit makes a stuck agent fail the test instead of hanging it.
    ASSERT_TRUE(testhooks::runUntil([&] { return !agent->isMoving(); }, 1200));
    EXPECT_EQ(eval("args"), "cc.NavMeshAgent,number,true");
    // The straight distance from (-5, -5) to (5, 5) is about 14.1, so the first report is above 10
    // and the last is below 0.2.
    EXPECT_EQ(eval("#steps > 60 and steps[#steps] < 0.2 and steps[1] > 10"), "true");
    EXPECT_LT(node->getPosition3D().distance(Vec3(5, 0, 5)), 0.5f);
    // TearDown does not clear `same`.
    run("same = nil");
}

TEST_F(NavMeshBindTest, RefusedDestinationsTakeNoFunction) {
    // Counts the Lua functions held from C++. A refused call must not keep its function.
    int before = referencedFunctions();
    const char* invalid = "invalid arguments in function 'lua_cocos2dx_navmesh_NavMeshAgent_move'";
    EXPECT_EQ(errorOf("agent:move('there', function() end)"), invalid);
    EXPECT_EQ(errorOf("agent:move(5)"), invalid);
    EXPECT_EQ(errorOf("agent:move()"),
              "cc.NavMeshAgent:move has wrong number of arguments: 0, was expecting 1 \n");
    EXPECT_EQ(referencedFunctions(), before);
    // Without a function the move still starts, and nothing new is held.
    run("agent:move({x = -5, y = 0, z = 5})");  // no function: nothing is referenced
    EXPECT_EQ(referencedFunctions(), before);
    EXPECT_TRUE(agent->isMoving());
}

TEST_F(NavMeshBindTest, EveryMoveWithAFunctionKeepsItUntilTheAgentGoes) {
    int before = referencedFunctions();
    run(R"(
        agent:move({x = -5, y = 0, z = 5}, function() end)
        agent:move({x = -6, y = 0, z = 5}, function() end)
    )");
    // Each move keeps its own function, even when a later move replaces the destination, and
    // running frames does not drop them.
    EXPECT_EQ(referencedFunctions(), before + 2);
    testhooks::runFrames(5);
    EXPECT_EQ(referencedFunctions(), before + 2);
    // Only with the Lua reference gone, the node out of the scene, Lua garbage collected and the
    // pool drained does the agent go, releasing both functions.
    run("agent = nil");
    node->removeFromParent();
    lua_gc(L, LUA_GCCOLLECT, 0);
    testhooks::drainPool();
    EXPECT_EQ(referencedFunctions(), before);
}

}  // namespace

TEST_F(NavMeshBindTest, AgentsWalkRoundAnObstacleThatFollowsItsNode) {
    setGlobal("scene", scene, "cc.Scene");
    // Straight down the floor's left half, from z = -5 to z = 5, with an obstacle standing in the middle.
    Node* obstacleNode = Node::create();
    obstacleNode->setPosition3D(Vec3(-5, 0, 0));
    setGlobal("obstacleNode", obstacleNode, "cc.Node");
    // Obstacle of radius 1.5 at (-5, 0, 0), on the straight line between start and goal. `closest`
    // is the distance in the ground plane from that point, so walking through it would fall below
    // 1.5.
    run(R"(
        obstacle = cc.NavMeshObstacle:create(1.5, 2)
        obstacleNode:addComponent(obstacle)
        scene:addChild(obstacleNode)
        scene = nil
        -- How near the agent came to the obstacle's first place.
        closest = math.huge
        function walkTo(z)
            closest = math.huge
            agent:move({x = -5, y = 0, z = z}, function(a)
                local p = a:getCurrentPosition()
                closest = math.min(closest, math.sqrt((p.x + 5) ^ 2 + p.z ^ 2))
            end)
        end
        walkTo(5)
    )");
    ASSERT_TRUE(testhooks::runUntil([&] { return !agent->isMoving(); }, 1200));
    EXPECT_LT(node->getPosition3D().distance(Vec3(-5, 0, 5)), 0.5f);
    EXPECT_GT(std::stof(eval("closest")), 1.5f) << "the agent went through the obstacle";

    // Moved away with its node, the obstacle leaves the way free again.
    obstacleNode->setPosition3D(Vec3(-8, 0, 8));
    run("walkTo(-5)");
    ASSERT_TRUE(testhooks::runUntil([&] { return !agent->isMoving(); }, 1200));
    EXPECT_LT(node->getPosition3D().distance(Vec3(-5, 0, -5)), 0.5f);
    EXPECT_LT(std::stof(eval("closest")), 0.5f) << "the obstacle stayed where its node was";
    // TearDown does not clear walkTo.
    run("walkTo = nil");
}

TEST_F(NavMeshBindTest, AnObstacleKeepsItsSizesPositive) {
    run("obstacle = cc.NavMeshObstacle:create(1.5, 2)");
    EXPECT_EQ(eval("tolua.type(obstacle) .. ' ' .. obstacle:getRadius() .. ' ' .. obstacle:getHeight()"),
              "cc.NavMeshObstacle 1.5 2");
    // A negative radius and a NaN height are ignored, so the sizes stay 1.5 and 2.
    run("obstacle:setRadius(-1); obstacle:setHeight(0/0)");
    EXPECT_EQ(eval("obstacle:getRadius() .. ' ' .. obstacle:getHeight()"), "1.5 2");
    run("obstacle:setRadius(0.5); obstacle:setHeight(3)");
    EXPECT_EQ(eval("obstacle:getRadius() .. ' ' .. obstacle:getHeight()"), "0.5 3");
    // A zero radius or an infinite height makes create give nil.
    EXPECT_EQ(eval("cc.NavMeshObstacle:create(0, 1)"), "nil");
    EXPECT_EQ(eval("cc.NavMeshObstacle:create(1, math.huge)"), "nil");
    EXPECT_EQ(errorOf("cc.NavMeshObstacle:create(1)"),
              "cc.NavMeshObstacle:create has wrong number of arguments: 1, was expecting 2\n");
    EXPECT_EQ(errorOf("obstacle:setRadius('wide')"),
              "invalid arguments in function 'lua_cocos2dx_navmesh_NavMeshObstacle_setRadius'");
    // Without a node it has nowhere to stand.
    run("obstacle:syncToObstacle()");
}

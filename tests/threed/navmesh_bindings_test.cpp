// cc.NavMeshAgent:move from scripts: progress reports to a Lua function each frame until arrival, refused
// destinations, and the functions released with their agent.
#include "ThreeDFixture.h"

#include "navmesh/NavMesh.h"
#include "navmesh/NavMeshAgent.h"

using namespace cocos2d;

namespace {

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
        run("agent, steps, args = nil");
        lua_gc(L, LUA_GCCOLLECT, 0);
        node = nullptr;
        threed::BindTest::TearDown();
    }
    Node* node = nullptr;
    NavMeshAgent* agent = nullptr;
};

TEST_F(NavMeshBindTest, TheAgentWalksToItsDestinationReportingEachFrame) {
    run(R"(
        steps = {}
        same = agent:move({x = 5, y = 0, z = 5}, function(a, left)
            args = tolua.type(a) .. ',' .. type(left) .. ',' .. tostring(a == agent)
            steps[#steps + 1] = left
        end) == agent
    )");
    EXPECT_EQ(eval("same"), "true");
    ASSERT_TRUE(testhooks::runUntil([&] { return !agent->isMoving(); }, 1200));
    EXPECT_EQ(eval("args"), "cc.NavMeshAgent,number,true");
    EXPECT_EQ(eval("#steps > 60 and steps[#steps] < 0.2 and steps[1] > 10"), "true");
    EXPECT_LT(node->getPosition3D().distance(Vec3(5, 0, 5)), 0.5f);
    run("same = nil");
}

TEST_F(NavMeshBindTest, RefusedDestinationsTakeNoFunction) {
    int before = referencedFunctions();
    const char* invalid = "invalid arguments in function 'lua_cocos2dx_navmesh_NavMeshAgent_move'";
    EXPECT_EQ(errorOf("agent:move('there', function() end)"), invalid);
    EXPECT_EQ(errorOf("agent:move(5)"), invalid);
    EXPECT_EQ(errorOf("agent:move()"),
              "cc.NavMeshAgent:move has wrong number of arguments: 0, was expecting 1 \n");
    EXPECT_EQ(referencedFunctions(), before);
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
    EXPECT_EQ(referencedFunctions(), before + 2);
    testhooks::runFrames(5);
    EXPECT_EQ(referencedFunctions(), before + 2);
    run("agent = nil");
    node->removeFromParent();
    lua_gc(L, LUA_GCCOLLECT, 0);
    testhooks::drainPool();
    EXPECT_EQ(referencedFunctions(), before);
}

}  // namespace

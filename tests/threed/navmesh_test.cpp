// The navigation mesh on Recast and Detour: an agent walks an L-shaped floor to its destination and
// reports its progress every frame; parameters Detour would index out of range are refused.
#include "ThreeDFixture.h"

#include "navmesh/NavMesh.h"
#include "navmesh/NavMeshAgent.h"

#include <limits>
#include <vector>

using namespace cocos2d;

namespace {

class NavMeshTest : public threed::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        mesh = NavMesh::create(threed::fixture("floor.obj"));
        ASSERT_NE(mesh, nullptr);
        scene->setNavMesh(mesh);
    }

    // A node with an agent, standing at `at` in the scene.
    NavMeshAgent* walker(const Vec3& at, Node** nodeOut = nullptr) {
        Node* node = Node::create();
        node->setPosition3D(at);
        NavMeshAgent* agent = NavMeshAgent::create(NavMeshAgentParam());
        node->addComponent(agent);
        scene->addChild(node);
        if (nodeOut) *nodeOut = node;
        return agent;
    }

    NavMesh* mesh = nullptr;
};

TEST_F(NavMeshTest, AnAgentReachesItsDestinationReportingEveryFrame) {
    Node* node = nullptr;
    NavMeshAgent* agent = walker(Vec3(-5, 0, -5), &node);
    ASSERT_EQ(agent->getNavMesh(), mesh);
    std::vector<float> remaining;
    std::vector<unsigned int> frames;
    const Vec3 destination(5, 0, 5);  // across the missing quarter: the path turns at the inner corner
    agent->move(destination, [&](NavMeshAgent* a, float left) {
        EXPECT_EQ(a, agent);
        remaining.push_back(left);
        frames.push_back(testhooks::frames());
    });
    ASSERT_TRUE(testhooks::runUntil([&] { return !agent->isMoving(); }, 1200));
    EXPECT_LT(node->getPosition3D().distance(destination), 0.5f);
    ASSERT_GT(remaining.size(), 60u);  // about 14 m at 3.5 m/s
    for (size_t i = 1; i < frames.size(); ++i)
        EXPECT_EQ(frames[i], frames[i - 1] + 1) << "one report per frame";
    EXPECT_GT(remaining[remaining.size() / 2], remaining.back());
    EXPECT_LT(remaining.back(), 0.2f);
    size_t reports = remaining.size();
    testhooks::runFrames(10);
    EXPECT_EQ(remaining.size(), reports) << "no reports after arrival";
}

TEST_F(NavMeshTest, AnAgentRemovedByItsOwnReportStopsCleanly) {
    Node* node = nullptr;
    NavMeshAgent* agent = walker(Vec3(-5, 0, -5), &node);
    int reports = 0;
    agent->move(Vec3(-5, 0, 5), [&](NavMeshAgent*, float) {
        ++reports;
        node->removeFromParent();  // the last reference to node and agent goes here
    });
    testhooks::runFrames(5);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(mesh->getAgentCount(), 0u);
}

TEST_F(NavMeshTest, AnAgentJoinsAMeshItsSceneGotAfterItsNodeEnteredWhenToldToMove) {
    mesh->retain();
    scene->setNavMesh(nullptr);
    Node* node = nullptr;
    NavMeshAgent* agent = walker(Vec3(-5, 0, -5), &node);
    EXPECT_EQ(agent->getNavMesh(), nullptr);
    scene->setNavMesh(mesh);
    mesh->release();
    agent->move(Vec3(-5, 0, 5));
    EXPECT_EQ(agent->getNavMesh(), mesh);
    ASSERT_TRUE(testhooks::runUntil([&] { return !agent->isMoving(); }, 1200));
    EXPECT_LT(node->getPosition3D().distance(Vec3(-5, 0, 5)), 0.5f);

    // A node in no scene waits, then sets off when it enters one with the mesh.
    Node* loose = Node::create();
    loose->setPosition3D(Vec3(-5, 0, 5));
    NavMeshAgent* late = NavMeshAgent::create(NavMeshAgentParam());
    loose->addComponent(late);
    late->move(Vec3(-5, 0, -5));
    EXPECT_FALSE(late->isMoving());
    scene->addChild(loose);
    EXPECT_TRUE(late->isMoving());
    ASSERT_TRUE(testhooks::runUntil([&] { return !late->isMoving(); }, 1200));
    EXPECT_LT(loose->getPosition3D().distance(Vec3(-5, 0, -5)), 0.5f);
}

TEST(NavMeshInput, ParametersDetourCannotTakeAreRefused) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        void (*change)(NavMeshAgentParam&, float);
    } cases[] = {
        {"NaN radius", [](NavMeshAgentParam& p, float bad) { p.radius = bad; }},
        {"no height", [](NavMeshAgentParam& p, float) { p.height = 0; }},
        {"radius beyond the crowd",
         [](NavMeshAgentParam& p, float) { p.radius = NavMesh::kMaxAgentRadius + 1; }},
        {"negative speed", [](NavMeshAgentParam& p, float) { p.maxSpeed = -1; }},
        {"avoidance table 8", [](NavMeshAgentParam& p, float) { p.obstacleAvoidanceType = 8; }},
        {"filter 16", [](NavMeshAgentParam& p, float) { p.queryFilterType = 16; }},
    };
    for (const auto& c : cases) {
        NavMeshAgentParam p;
        c.change(p, nan);
        EXPECT_EQ(NavMeshAgent::create(p), nullptr) << c.what;
    }
    NavMeshAgentParam edge;
    edge.obstacleAvoidanceType = 7;
    edge.queryFilterType = 15;
    EXPECT_NE(NavMeshAgent::create(edge), nullptr);

    EXPECT_EQ(NavMesh::create(threed::fixture("missing.obj")), nullptr);
    // A wall is too steep to walk on.
    EXPECT_EQ(NavMesh::createWithTriangles({{0, 0, 0}, {0, 5, 0}, {5, 0, 0}}), nullptr);
    testhooks::drainPool();
}

}  // namespace

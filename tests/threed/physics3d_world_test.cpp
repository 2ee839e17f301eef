// The 3D physics world on Bullet: ray casts, falling bodies and their collision reports, changes made from
// inside a report, and input that never reaches Bullet.
#include "ThreeDFixture.h"

#include "physics3d/Physics3DComponent.h"
#include "physics3d/Physics3DRigidBody.h"
#include "physics3d/Physics3DShape.h"
#include "physics3d/Physics3DWorld.h"

#include <cmath>
#include <limits>

using namespace cocos2d;

namespace {

// Builds a rigid body at a translation. Mass 0 makes it static, as with the ground slab, and the
// shape goes straight into the description.
Physics3DRigidBody* body(Physics3DShape* shape, float mass, const Vec3& at) {
    Physics3DRigidBodyDes des;
    des.mass = mass;
    des.shape = shape;
    Mat4::createTranslation(at, &des.originalTransform);
    return Physics3DRigidBody::create(&des);
}

// Every test starts with a world attached to the fixture's scene that already holds the ground
// slab.
class Physics3DWorldTest : public threed::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        Physics3DWorldDes des;
        world = Physics3DWorld::create(&des);
        scene->setPhysics3DWorld(world);
        // A slab whose top is the plane y = 0.
        ground = body(Physics3DShape::createBox(Vec3(40, 1, 40)), 0, Vec3(0, -0.5f, 0));
        world->addPhysics3DObject(ground);
    }
    Physics3DWorld* world = nullptr;
    Physics3DRigidBody* ground = nullptr;
};

// The sphere of radius 1 at y 5 has its top at 6. A ray at x 0 meets it there, and one at x 5
// passes it and meets the ground's top at y 0. One that ends at y 8 stops above both and hits
// nothing.
TEST_F(Physics3DWorldTest, RayCastHitsTheNearestBodyAtItsSurface) {
    Physics3DRigidBody* ball = body(Physics3DShape::createSphere(1), 0, Vec3(0, 5, 0));
    world->addPhysics3DObject(ball);
    struct Case {
        Vec3 from, to;
        Physics3DObject* hit;
        Vec3 position;
    } cases[] = {
        {{0, 10, 0}, {0, -10, 0}, ball, {0, 6, 0}},
        {{5, 10, 0}, {5, -10, 0}, ground, {5, 0, 0}},
        {{0, 10, 0}, {0, 8, 0}, nullptr, {}},  // stops short
    };
    for (const auto& c : cases) {
        Physics3DWorld::HitResult result;
        // rayCast's return value must agree with whether hitObj is set, and on a miss hitObj must
        // be null.
        EXPECT_EQ(world->rayCast(c.from, c.to, &result), c.hit != nullptr);
        EXPECT_EQ(result.hitObj, c.hit);
        if (!c.hit) continue;
        EXPECT_NEAR(result.hitPosition.distance(c.position), 0.0f, 1e-3f);
        EXPECT_NEAR(result.hitNormal.y, 1.0f, 1e-3f);
        // For a vertical ray the distance from the start to the hit equals the drop in y, for
        // example 10 - 6 = 4 for the sphere.
        EXPECT_NEAR(c.from.distance(result.hitPosition), c.from.y - c.position.y, 1e-3f);
    }
}

// The sphere of radius 0.5 falls from y 2. Reports without points may come first, so the wait ends
// only when one carries points.
TEST_F(Physics3DWorldTest, AFallingBodyLandsAndReportsItsContactPoints) {
    Physics3DRigidBody* ball = body(Physics3DShape::createSphere(0.5f), 1, Vec3(0, 2, 0));
    world->addPhysics3DObject(ball);
    std::vector<Physics3DCollisionInfo> reports;
    ball->setCollisionCallback([&](const Physics3DCollisionInfo& info) { reports.push_back(info); });
    ASSERT_TRUE(testhooks::runUntil([&] {
        for (const auto& r : reports)
            if (!r.collisionPointList.empty()) return true;
        return false;
    }));
    // The loop keeps the last report with points; the assertion on runUntil guarantees one exists,
    // so touching is not null below.
    const Physics3DCollisionInfo* touching = nullptr;
    for (const auto& r : reports)
        if (!r.collisionPointList.empty()) touching = &r;
    EXPECT_TRUE((touching->objA == ball && touching->objB == ground) ||
                (touching->objA == ground && touching->objB == ball));
    for (const auto& p : touching->collisionPointList) {
        // Both contact points lie where the ball's bottom meets the ground's top, at y 0.
        EXPECT_NEAR(p.worldPositionOnA.y, 0.0f, 0.1f);
        EXPECT_NEAR(p.worldPositionOnB.y, 0.0f, 0.1f);
        EXPECT_NEAR(std::fabs(p.worldNormalOnB.y), 1.0f, 1e-3f);
    }
    // After 120 more frames the ball rests with its centre one radius, 0.5, above the ground.
    testhooks::runFrames(120);
    EXPECT_NEAR(ball->getWorldTransform().getTranslation().y, 0.5f, 0.05f);
}

// The idle world belongs to a scene that never runs, so 30 frames leave the ball at exactly 10.
// other is retained so it outlives the frames, and released at the end.
TEST_F(Physics3DWorldTest, AWorldStepsOnlyWhileItsSceneRuns) {
    Physics3DWorldDes des;
    Physics3DWorld* idle = Physics3DWorld::create(&des);
    Scene* other = Scene::create();
    other->retain();
    other->setPhysics3DWorld(idle);
    Physics3DRigidBody* ball = body(Physics3DShape::createSphere(0.5f), 1, Vec3(0, 10, 0));
    idle->addPhysics3DObject(ball);
    testhooks::runFrames(30);
    EXPECT_FLOAT_EQ(ball->getWorldTransform().getTranslation().y, 10.0f);
    other->release();
}

TEST_F(Physics3DWorldTest, ChangesMadeWhileReportsRunWaitForTheLastReport) {
    // The ball starts at y 0.4 with radius 0.5, already 0.1 into the ground, so a contact comes on
    // the first step. late is static and far away, touching nothing.
    Physics3DRigidBody* ball = body(Physics3DShape::createSphere(0.5f), 1, Vec3(0, 0.4f, 0));
    world->addPhysics3DObject(ball);
    Physics3DRigidBody* late = body(Physics3DShape::createSphere(0.5f), 0, Vec3(10, 10, 10));
    // Both are retained because they leave or enter the world during the reports and are still
    // read afterwards.
    ball->retain();
    late->retain();
    int calls = 0;
    size_t objectsSeenInside = 0;
    // Each report empties the world, adds another object and drops its own function while it runs.
    auto reportTo = [&](Physics3DObject* self) {
        // self is captured by value because reportTo's parameter ends with the call; the counters
        // and world are captured by reference.
        return [&, self](const Physics3DCollisionInfo&) {
            ++calls;
            world->removeAllPhysics3DObjects();
            world->addPhysics3DObject(late);
            objectsSeenInside = world->getPhysicsObjects().size();
            self->setCollisionCallback(nullptr);
        };
    };
    ball->setCollisionCallback(reportTo(ball));
    ground->setCollisionCallback(reportTo(ground));
    testhooks::runUntil([&] { return calls > 0; });
    EXPECT_EQ(calls, 2);  // both objects of the pair were told before anything changed
    // Inside each report the world still lists ball and ground, so both the removal and the
    // addition wait until the reports end. Afterwards late is the only object left, and the ball
    // no longer has a world.
    EXPECT_EQ(objectsSeenInside, 2u);
    ASSERT_EQ(world->getPhysicsObjects().size(), 1u);
    EXPECT_EQ(world->getPhysicsObjects()[0], late);
    EXPECT_EQ(ball->getPhysicsWorld(), nullptr);
    ball->release();
    late->release();
}

// Each factory below gets one bad value and must return null rather than an object. The two valid
// calls after the loop show that the same factories succeed with good data.
TEST(Physics3DInput, NumbersThatAreNotFiniteOrCountsThatDoNotFitMakeNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const Vec3 tri[3] = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    const Vec3 badTri[3] = {{0, 0, 0}, {nan, 0, 0}, {0, 0, 1}};
    const float heights[4] = {0, 1, 2, 3};
    const float badHeights[4] = {0, inf, 2, 3};
    // A default Mat4 is the identity, and entry 12 is its x translation, so this places a body or
    // child at x = infinity.
    Mat4 infinite;
    infinite.m[12] = inf;
    Physics3DRigidBodyDes badMass;
    badMass.mass = nan;
    Physics3DRigidBodyDes negativeMass;
    negativeMass.mass = -1;
    Physics3DRigidBodyDes badTransform;
    badTransform.originalTransform = infinite;
    Physics3DWorldDes badGravity;
    badGravity.gravity = Vec3(0, nan, 0);
    // createMesh takes the corners, then the triangle count, then the corner count. Two triangles
    // need six corners, but three are given.
    struct Case {
        const char* what;
        Ref* made;
    } cases[] = {
        {"box of NaN", Physics3DShape::createBox(Vec3(nan, 1, 1))},
        {"box of no size", Physics3DShape::createBox(Vec3(0, 1, 1))},
        {"infinite sphere", Physics3DShape::createSphere(inf)},
        {"mesh with a NaN corner", Physics3DShape::createMesh(badTri, 1, 3)},
        {"mesh of no triangles", Physics3DShape::createMesh(tri, 0, 3)},
        {"mesh of more triangles than corners", Physics3DShape::createMesh(tri, 2, 3)},
        {"height field with an infinite height",
         Physics3DShape::createHeightfield(2, 2, badHeights, 1, 0, 3, true, false)},
        {"height field of one column",
         Physics3DShape::createHeightfield(1, 4, heights, 1, 0, 3, true, false)},
        {"height field upside down", Physics3DShape::createHeightfield(2, 2, heights, 1, 3, 0, true, false)},
        {"compound with an infinite placement",
         Physics3DShape::createCompoundShape({{Physics3DShape::createSphere(1), infinite}})},
        {"body of NaN mass", Physics3DRigidBody::create(&badMass)},
        {"body of negative mass", Physics3DRigidBody::create(&negativeMass)},
        {"body placed at infinity", Physics3DRigidBody::create(&badTransform)},
        {"world with NaN gravity", Physics3DWorld::create(&badGravity)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.made, nullptr) << c.what;
    EXPECT_NE(Physics3DShape::createMesh(tri, 1, 3), nullptr);
    EXPECT_NE(Physics3DShape::createHeightfield(2, 2, heights, 1, 0, 3, true, false), nullptr);

    Physics3DWorldDes des;
    Physics3DWorld* world = Physics3DWorld::create(&des);
    // Infinite gravity is refused, and the default of -9.8 on y stays.
    world->setGravity(Vec3(inf, 0, 0));
    EXPECT_FLOAT_EQ(world->getGravity().y, -9.8f);
    // A ray that starts at NaN reports no hit, and passing no result object is allowed.
    EXPECT_FALSE(world->rayCast(Vec3(nan, 0, 0), Vec3(0, 0, 0), nullptr));
    // No scene holds these objects, so the pool is drained here to release them before the next
    // test.
    testhooks::drainPool();
}

// The null child is skipped. The box of size 1 shifted to y 3 has its top at 3 + 0.5 = 3.5, and
// two children remain.
TEST(Physics3DInput, CompoundsSkipMissingChildrenAndABodyNeedsNoShape) {
    Mat4 shifted;
    Mat4::createTranslation(0, 3, 0, &shifted);
    Physics3DShape* compound =
        Physics3DShape::createCompoundShape({{Physics3DShape::createSphere(1), Mat4()},
                                             {nullptr, Mat4()},
                                             {Physics3DShape::createBox(Vec3(1, 1, 1)), shifted}});
    ASSERT_NE(compound, nullptr);
    EXPECT_EQ(compound->getChildCount(), 2);
    EXPECT_NEAR(compound->getAABB()._max.y, 3.5f, 0.1f);
    // An empty list gives a compound with no children.
    EXPECT_EQ(Physics3DShape::createCompoundShape({})->getChildCount(), 0);

    // A default description makes a shapeless static body at the identity transform. Adding and
    // stepping it must work, and a ray through it hits nothing because it has no shape.
    Physics3DRigidBodyDes des;
    Physics3DRigidBody* bare = Physics3DRigidBody::create(&des);
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->getShape(), nullptr);
    EXPECT_EQ(bare->getMass(), 0.0f);
    EXPECT_TRUE(bare->getWorldTransform().isIdentity());
    Physics3DWorldDes worldDes;
    Physics3DWorld* world = Physics3DWorld::create(&worldDes);
    world->addPhysics3DObject(bare);  // collides with nothing, but is safe to simulate
    world->stepSimulate(1.0f / 60);
    EXPECT_FALSE(world->rayCast(Vec3(0, 1, 0), Vec3(0, -1, 0), nullptr));
    testhooks::drainPool();
}

// The body is made at the origin but takes its node's position, y 3, when the node enters the
// scene, and joins the scene's world. After 180 frames the node has followed the body down to rest
// at 0.5 without drifting on x.
TEST_F(Physics3DWorldTest, ANodeWithABodyJoinsTheSceneWorldAndFollowsTheBody) {
    Node* node = Node::create();
    node->setPosition3D(Vec3(1, 3, 0));
    Physics3DRigidBody* ball = body(Physics3DShape::createSphere(0.5f), 1, Vec3::ZERO);
    // Retained so it can still be checked after removeFromParent detaches it.
    ball->retain();
    node->addComponent(Physics3DComponent::create(ball));
    scene->addChild(node);
    EXPECT_EQ(ball->getPhysicsWorld(), world);
    EXPECT_NEAR(ball->getWorldTransform().getTranslation().y, 3.0f, 1e-4f);  // placed at its node
    testhooks::runFrames(180);
    EXPECT_NEAR(node->getPosition3D().y, 0.5f, 0.05f);
    EXPECT_NEAR(node->getPosition3D().x, 1.0f, 0.05f);
    node->removeFromParent();
    EXPECT_EQ(ball->getPhysicsWorld(), nullptr);
    ball->release();

    // A static body follows its node.
    Node* post = Node::create();
    // The pole's component has the offset (0, 2, 0). When its static node moves to x 7, the body
    // goes to (7, 2, 0) on the next frame: for a static body the node drives the body.
    Physics3DRigidBody* pole = body(Physics3DShape::createBox(Vec3(1, 4, 1)), 0, Vec3::ZERO);
    post->addComponent(Physics3DComponent::create(pole, Vec3(0, 2, 0)));
    scene->addChild(post);
    post->setPosition3D(Vec3(7, 0, 0));
    testhooks::stepFrame();
    EXPECT_NEAR(pole->getWorldTransform().getTranslation().distance(Vec3(7, 2, 0)), 0.0f, 1e-4f);
}

TEST(Physics3DScenes, ScenesMadeWithPhysicsGetAWorldOnceTheModuleAsks) {
    // Called twice, yet the scene below must still end up with a single world.
    Physics3DWorld::enableForScenesWithPhysics();
    Physics3DWorld::enableForScenesWithPhysics();
    Scene* scene = Scene::createWithPhysics();
    auto* world = dynamic_cast<Physics3DWorld*>(scene->getPhysics3DWorld());
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(world->getReferenceCount(), 2u);  // the scene's and the autorelease pool's: made once
    EXPECT_EQ(Scene::create()->getPhysics3DWorld(), nullptr);
    testhooks::drainPool();
}

}  // namespace

// Joints without Lua: a world takes only joints whose bodies are both in it, and joints chipmunk could not
// solve as the bodies stand (its debug build aborts on them) wait out of the space until they can be.
#include "PhysicsWorldFixture.h"

#include "physics/PhysicsJointAnchored.h"
#include "physics/PhysicsJointRotary.h"

#include <functional>

using namespace cocos2d;

namespace {

class JointWorldTest : public PhysicsWorldTest {
protected:
    void SetUp() override {
        PhysicsWorldTest::SetUp();
        a = PhysicsBody::createCircle(5);
        b = PhysicsBody::createCircle(5);
        place(a, Vec2(300, 300));
        place(b, Vec2(360, 300));
    }

    PhysicsBody* a = nullptr;
    PhysicsBody* b = nullptr;
};

}  // namespace

TEST_F(JointWorldTest, AWorldTakesOnlyJointsWhoseBodiesAreBothInIt) {
    PhysicsBody* loose = PhysicsBody::createCircle(5);
    Scene* other = Scene::createWithPhysics();
    PhysicsWorld* otherWorld = PhysicsWorld::of(other);
    PhysicsBody* elsewhere = PhysicsBody::createCircle(5);
    otherWorld->addBody(elsewhere);

    PhysicsJoint* toLoose = PhysicsJointDistance::construct(a, loose, Vec2::ZERO, Vec2::ZERO);
    PhysicsJoint* across = PhysicsJointDistance::construct(a, elsewhere, Vec2::ZERO, Vec2::ZERO);
    ASSERT_TRUE(toLoose && across);
    EXPECT_FALSE(world->addJoint(toLoose));
    EXPECT_FALSE(world->addJoint(across));
    EXPECT_FALSE(otherWorld->addJoint(across));
    EXPECT_FALSE(world->addJoint(nullptr));
    EXPECT_TRUE(world->getJoints().empty());
    EXPECT_EQ(PhysicsJointDistance::construct(a, a, Vec2::ZERO, Vec2::ZERO), nullptr);
    EXPECT_EQ(PhysicsJointDistance::construct(nullptr, b, Vec2::ZERO, Vec2::ZERO), nullptr);
    EXPECT_EQ(a->getJoints().size(), 2u);
    // The joints never added go with their bodies: the loose one and the other scene's are not kept.
    testhooks::runFrames(2);
    EXPECT_TRUE(a->getJoints().empty());
}

TEST_F(JointWorldTest, JointsChipmunkCannotSolveWaitUntilTheBodiesAllowThem) {
    const struct {
        const char* name;
        std::function<PhysicsJoint*(PhysicsBody*, PhysicsBody*)> make;
        std::function<void(PhysicsBody*, PhysicsBody*)> block;  // makes the joint unsolvable
        std::function<void(PhysicsBody*, PhysicsBody*)> unblock;
        std::function<bool(PhysicsBody*, PhysicsBody*)> acting;  // after a second
    } cases[] = {
        {"distance between static bodies",
         [](PhysicsBody* a, PhysicsBody* b) {
             return PhysicsJointDistance::construct(a, b, Vec2::ZERO, Vec2::ZERO);
         },
         [](PhysicsBody* a, PhysicsBody* b) { a->setDynamic(false), b->setDynamic(false); },
         [](PhysicsBody*, PhysicsBody* b) { b->setDynamic(true); },
         [](PhysicsBody* a, PhysicsBody* b) {
             return std::abs(a->getPosition().distance(b->getPosition()) - 60) < 0.5f &&
                    b->getPosition().y < 290;
         }},
        {"motor on a body that may not turn",
         [](PhysicsBody* a, PhysicsBody* b) { return PhysicsJointMotor::construct(a, b, 2); },
         [](PhysicsBody* a, PhysicsBody* b) { a->setDynamic(false), b->setRotationEnable(false); },
         [](PhysicsBody*, PhysicsBody* b) { b->setRotationEnable(true); },
         [](PhysicsBody*, PhysicsBody* b) { return std::abs(b->getAngularVelocity() + 2) < 0.01f; }},
        {"fixed joint between bodies that may not turn",
         [](PhysicsBody* a, PhysicsBody* b) { return PhysicsJointFixed::construct(a, b, Vec2(330, 300)); },
         [](PhysicsBody* a, PhysicsBody* b) { a->setRotationEnable(false), b->setRotationEnable(false); },
         [](PhysicsBody* a, PhysicsBody*) { a->setRotationEnable(true); },
         [](PhysicsBody* a, PhysicsBody* b) {
             return std::abs(a->getPosition().distance(b->getPosition()) - 60) < 0.5f;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Blocked before and after it joins the world: both must keep it out of the space.
        for (bool blockFirst : {true, false}) {
            TearDown();
            SetUp();
            PhysicsJoint* joint = c.make(a, b);
            ASSERT_NE(joint, nullptr);
            if (blockFirst) c.block(a, b);
            ASSERT_TRUE(world->addJoint(joint));
            testhooks::runFrames(2);
            if (!blockFirst) c.block(a, b);
            testhooks::runFrames(10);
            c.unblock(a, b);
            b->setVelocity(Vec2(100, 0));
            testhooks::runFrames(60);
            EXPECT_TRUE(c.acting(a, b)) << "blocked first: " << blockFirst;
        }
    }
}

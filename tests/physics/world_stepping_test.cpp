// The world's frame stepping without Lua: a frame is simulated in fixed sixtieths of a second, a long one in
// a bounded number of them with the rest carried into the next frame, so that long frames neither throw
// bodies through the ground nor are caught up for long.
#include "PhysicsWorldFixture.h"

using namespace cocos2d;

using SteppingTest = PhysicsWorldTest;

TEST_F(SteppingTest, ALongFrameIsTakenInBoundedFixedStepsWithTheRestCarried) {
    ASSERT_NEAR(world->getCarriedTime(), 0.0f, 1e-6f);
    // Falling freely, the speed counts the steps taken: each adds gravity × 1/60.
    world->setGravity(Vec2(0, -600));
    PhysicsBody* ball = PhysicsBody::createCircle(5);
    place(ball, Vec2(100, 100000));
    const float perStep = 600.0f * PhysicsWorld::FIXED_STEP;
    ASSERT_EQ(PhysicsWorld::MAX_STEPS_PER_FRAME, 15);
    const struct {
        float frame;
        int steps;  // taken in all so far
        float carried;
    } frames[] = {
        {1.0f / 60, 1, 0.0f},
        {0.5f, 16, 0.25f},           // 15 steps, the other quarter second carried
        {1.0f / 60, 31, 1.0f / 60},  // 15 more: never more in one frame
        {1.0f / 60, 33, 0.0f},       // caught up
        {0.004f, 33, 0.004f},        // too short for a step: carried
        {0.013f, 34, 0.0003333f},
        {5.0f, 49, 0.25f},  // a long stall is carried only as far as one frame can take
        {1.0f / 60, 64, 1.0f / 60},
        {1.0f / 60, 66, 0.0f},
    };
    for (const auto& f : frames) {
        testhooks::stepFrame(f.frame);
        SCOPED_TRACE(f.steps);
        EXPECT_NEAR(-ball->getVelocity().y, f.steps * perStep, 1e-2f);
        EXPECT_NEAR(world->getCarriedTime(), f.carried, 1e-5f);
    }
}

TEST_F(SteppingTest, LongFramesDoNotThrowBodiesThroughTheGround) {
    world->setGravity(Vec2(0, -1000));
    PhysicsBody* ground = PhysicsBody::createBox(Size(400, 10));
    ground->setDynamic(false);
    place(ground, Vec2(200, 0));
    PhysicsBody* ball = PhysicsBody::createCircle(5, PhysicsMaterial(1, 0, 1));
    Node* node = place(ball, Vec2(200, 60));
    // Quarter-second frames, as long as the Director measures them: one step of that length would carry the
    // ball from above the ground to below its middle.
    for (int i = 0; i < 8; ++i)
        testhooks::stepFrame(0.25f);
    EXPECT_NEAR(node->getPositionY(), 10.0f, 1.0f) << "the ball rests on the ground's top";
}

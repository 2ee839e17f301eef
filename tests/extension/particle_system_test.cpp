// 3D particle systems: the emitter's rate, quota, life, speed and direction over frames; pause, resume and
// stop; drawing as points and billboards; and the same from scripts, whose active-data lists are values that
// outlive their particles.
#include "ExtensionFixture.h"
#include "VecExpect.h"

#include "extension/ParticleSystem3D.h"
#include "renderer/RenderDevice.h"
#include "renderer/Renderer.h"

#include <vector>

using namespace cocos2d;
using namespace cocos2d::extension;

namespace {

// Frames of 1/8 s: ages and positions add up exactly.
constexpr float kFrame = 0.125f;

// Copies each active particle's position in the pool's list order, oldest first, so tests can
// compare snapshots taken before and after a step.
std::vector<Vec3> positionsOf(ParticleSystem3D* system) {
    std::vector<Vec3> out;
    for (const Particle3D* p : system->getParticlePool().getActiveDataList())
        out.push_back(p->position);
    return out;
}

}  // namespace

class ParticleSystemTest : public ExtensionTest {
protected:
    // A running system in the scene: `rate` particles a second, each living `life` seconds, moving up at 8.
    ParticleSystem3D* makeSystem(float rate, float life, unsigned int quota) {
        // The system is added to the scene before it is started. Direction (0, 2, 0) is
        // normalized, so at speed 8 a particle moves one unit up in each 1/8 s frame.
        ParticleSystem3D* system = ParticleSystem3D::create();
        system->setEmitRate(rate);
        system->setParticleLife(life);
        system->setParticleQuota(quota);
        system->setParticleSpeed(8.0f);
        system->setParticleDirection(Vec3(0, 2, 0));
        scene->addChild(system);
        system->startParticleSystem();
        return system;
    }

    // The renderer's device records each draw call; tests clear its records, step a frame, then
    // read the new ones.
    static RenderDevice* device() { return Director::getInstance()->getRenderer()->getDevice(); }
};

// At a rate of 16 × 0.125, two particles are emitted each frame: after 2 frames there are 4, and 3
// more frames would give 10 but the quota holds it at 5.
TEST_F(ParticleSystemTest, TheEmitterKeepsItsRateWithinTheQuotaAndLoweringItEndsTheOldest) {
    ParticleSystem3D* system = makeSystem(16.0f, 100.0f, 5);  // two a frame
    testhooks::runFrames(2, kFrame);
    EXPECT_EQ(system->getAliveParticleCount(), 4);
    testhooks::runFrames(3, kFrame);
    EXPECT_EQ(system->getAliveParticleCount(), 5) << "no more than the quota";
    EXPECT_EQ(system->getParticlePool().size(), 5u) << "nor more particles made";

    // The oldest went furthest up; the three newest stay.
    const std::vector<Vec3> before = positionsOf(system);
    // Lowering the quota removes the oldest particles at once, with no frame needed, and keeps the
    // last 3 entries of the list.
    system->setParticleQuota(3);
    EXPECT_EQ(positionsOf(system), std::vector<Vec3>(before.end() - 3, before.end()));
    testhooks::runFrames(1, kFrame);
    EXPECT_EQ(system->getAliveParticleCount(), 3);

    // A quota too large is clamped to kMaxParticleQuota, and a rate of 1e30 still fills only up to
    // that cap.
    system->setParticleQuota(4000000000u);
    EXPECT_EQ(system->getParticleQuota(), ParticleSystem3D::kMaxParticleQuota);
    system->setEmitRate(1e30f);
    testhooks::runFrames(1, kFrame);
    EXPECT_EQ(system->getAliveParticleCount(), static_cast<int>(ParticleSystem3D::kMaxParticleQuota));
}

TEST_F(ParticleSystemTest, ParticlesMoveAlongTheDirectionAndEndWithTheirLife) {
    ParticleSystem3D* system = makeSystem(8.0f, 0.5f, 100);  // one a frame
    system->setParticleDirection(Vec3(3, 4, 0));
    testhooks::runFrames(1, kFrame);
    // The rate is set to 0 right after the first frame, so this is the only particle.
    system->setEmitRate(0);
    ASSERT_EQ(system->getAliveParticleCount(), 1);
    const Particle3D* p = system->getParticlePool().getActiveDataList().front();
    // In its birth frame a particle neither moves nor ages: it starts at the origin with its full
    // life of 0.5.
    expectNear(p->position, Vec3(0, 0, 0));
    EXPECT_EQ(p->timeToLive, 0.5f);

    // 8 units a second along (0.6, 0.8, 0): one unit a frame.
    testhooks::runFrames(3, kFrame);
    ASSERT_EQ(system->getAliveParticleCount(), 1) << "alive for all but the last of its frames";
    // Direction (3, 4, 0) has length 5, so it becomes (0.6, 0.8, 0); three frames move it 3 units
    // and leave 0.5 − 3 × 0.125 = 0.125 of life, and the next frame ends it.
    expectNear(p->position, Vec3(3 * 0.6f, 3 * 0.8f, 0));
    EXPECT_EQ(p->timeToLive, 0.125f);
    testhooks::runFrames(1, kFrame);
    EXPECT_EQ(system->getAliveParticleCount(), 0);

    // A steady stream holds life × rate particles; without life none are made.
    system->setEmitRate(8.0f);
    testhooks::runFrames(10, kFrame);
    // One particle per frame, each living 4 frames (0.5 s), gives 4 alive at once.
    EXPECT_EQ(system->getAliveParticleCount(), 4);
    // With a life of −1 nothing new is emitted, and the 10 frames outlast the old particles' 4.
    system->setParticleLife(-1);
    testhooks::runFrames(10, kFrame);
    EXPECT_EQ(system->getAliveParticleCount(), 0);
}

TEST_F(ParticleSystemTest, PauseFreezesStopEmptiesAndNothingAgesOutsideARunningScene) {
    ParticleSystem3D* system = makeSystem(8.0f, 10.0f, 100);
    testhooks::runFrames(2, kFrame);
    const std::vector<Vec3> before = positionsOf(system);
    ASSERT_EQ(before.size(), 2u);

    system->pauseParticleSystem();
    EXPECT_EQ(system->getState(), ParticleSystem3D::State::PAUSE);
    testhooks::runFrames(4, kFrame);
    EXPECT_EQ(positionsOf(system), before) << "no ageing, moving or emitting while paused";
    // The first particle aged only one of the two frames before the pause, since it did not age in
    // its birth frame, and the pause kept it there.
    EXPECT_EQ(system->getParticlePool().getActiveDataList().front()->timeToLive, 10.0f - kFrame);
    system->resumeParticleSystem();
    testhooks::runFrames(1, kFrame);
    EXPECT_EQ(system->getAliveParticleCount(), 3);

    // Out of the scene (and cleaned up) it stands still; back in, it carries on.
    system->retain();
    system->removeFromParent();
    testhooks::runFrames(2, kFrame);
    EXPECT_EQ(system->getAliveParticleCount(), 3);
    scene->addChild(system);
    system->release();
    testhooks::runFrames(1, kFrame);
    EXPECT_EQ(system->getAliveParticleCount(), 4);

    system->stopParticleSystem();
    EXPECT_EQ(system->getAliveParticleCount(), 0) << "a stopped system shows nothing";
    system->resumeParticleSystem();
    testhooks::runFrames(2, kFrame);
    EXPECT_EQ(system->getAliveParticleCount(), 0) << "resume does not start a stopped system";
    // Starting again after a stop begins from empty: the one particle is the new one at the
    // origin.
    system->startParticleSystem();
    testhooks::runFrames(1, kFrame);
    EXPECT_EQ(system->getAliveParticleCount(), 1);
    expectNear(system->getParticlePool().getActiveDataList().front()->position, Vec3(0, 0, 0));
}

TEST_F(ParticleSystemTest, LiveParticlesAreDrawnAsPointsOrAsBillboardsWhereTheyAre) {
    ParticleSystem3D* system = makeSystem(8.0f, 10.0f, 100);
    system->setPosition(Vec2(100, 50));
    system->setColor(Color3B(255, 0, 0));
    system->setOpacity(51);
    testhooks::runFrames(2, kFrame);  // particles at y 0 and 1 in the node
    device()->clearRecords();
    testhooks::runFrames(1, kFrame);  // now at 0, 1 and 2
    // The expected vertices already include the node position (100, 50), so the
    // model-view-projection matrix equals the projection alone.
    const Mat4& projection = Director::getInstance()->getMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION);
    {
        ASSERT_EQ(device()->drawRecords().size(), 1u);
        const RenderDevice::DrawRecord& r = device()->drawRecords()[0];
        EXPECT_EQ(r.mode, PrimitiveMode::POINTS);
        // Points come oldest first: the particles at y 2, 1 and 0 are offset by the node's 50.
        EXPECT_EQ(r.vertices, (std::vector<Vec2>{{100, 52}, {100, 51}, {100, 50}}));
        EXPECT_EQ(r.pointSize, ParticleSystem3D::kParticleSize);
        // Red 255 becomes 1.0 and opacity 51 becomes 51 / 255 = 0.2.
        EXPECT_NEAR(r.color.r, 1.0f, 1e-6f);
        EXPECT_NEAR(r.color.g, 0.0f, 1e-6f);
        EXPECT_NEAR(r.color.a, 0.2f, 1e-6f);
        EXPECT_EQ(r.modelViewProjection, projection);
    }

    system->setRenderMode(ParticleSystem3D::RenderMode::BILLBOARDS);
    system->setScale(2.0f);
    // Pausing keeps the particles in place while the stepped frame still draws them.
    system->pauseParticleSystem();
    device()->clearRecords();
    testhooks::stepFrame(kFrame);
    ASSERT_EQ(device()->drawRecords().size(), 1u);
    const RenderDevice::DrawRecord& r = device()->drawRecords()[0];
    EXPECT_EQ(r.mode, PrimitiveMode::TRIANGLES);
    // Three particles at 6 vertices each give 18; vertices 12 to 17 belong to the newest particle,
    // at the node origin (100, 50).
    ASSERT_EQ(r.vertices.size(), 18u) << "two triangles a particle";
    // Billboards carry colour and opacity per vertex as bytes, unlike the single float colour used
    // for points.
    EXPECT_EQ(r.vertexColors[0], Color4B(255, 0, 0, 51));
    // The newest particle, at the node's origin: a square of 8 units at scale 2 around it.
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    for (std::size_t i = 12; i < 18; ++i) {
        x0 = std::min(x0, r.vertices[i].x);
        x1 = std::max(x1, r.vertices[i].x);
        y0 = std::min(y0, r.vertices[i].y);
        y1 = std::max(y1, r.vertices[i].y);
    }
    // 8 units at scale 2 give a square 16 wide, so it spans 100 ± 8 and 50 ± 8.
    EXPECT_EQ(std::vector<float>({x0, x1, y0, y1}), std::vector<float>({92, 108, 42, 58}));

    system->stopParticleSystem();
    device()->clearRecords();
    testhooks::stepFrame(kFrame);
    EXPECT_TRUE(device()->drawRecords().empty()) << "a stopped system draws nothing";
}

TEST_F(ParticleSystemTest, ScriptsRunASystemAndReadItsParticlesAsValues) {
    run(R"(
        ps = cc.ParticleSystem3D:create()
        ps:setParticleQuota(3)
        ps:setEmitRate(8)
        ps:setParticleLife(0.25)
        ps:setParticleSpeed(16)
        ps:setParticleDirection({x = 0, y = 0, z = -5})
        ps:setRenderMode(1)
        scene:addChild(ps)
        ps:startParticleSystem()
    )");
    // The direction (0, 0, −5) reads back normalized, so its z is −1.
    EXPECT_EQ(
        eval("ps:getParticleQuota() .. ' ' .. ps:getEmitRate() .. ' ' .. ps:getParticleLife() .. ' ' .. "
             "ps:getParticleSpeed() .. ' ' .. ps:getParticleDirection().z .. ' ' .. ps:getRenderMode()"),
        "3 8 0.25 16 -1 1");
    testhooks::runFrames(2, kFrame);
    // After two frames at one particle per frame, the list holds two entries. At speed 16 the
    // older one is 2 units along −z, its direction field is the velocity −16, and it has 0.25 −
    // 0.125 left; the newer one is still at z 0.
    run("list = ps:getParticlePool():getActiveDataList()");
    EXPECT_EQ(eval("#list .. ' ' .. ps:getAliveParticleCount()"), "2 2");
    EXPECT_EQ(
        eval("list[1].position.z .. ' ' .. list[1].timeToLive .. ' ' .. list[1].totalTimeToLive .. ' ' .. "
             "list[1].direction.z .. ' ' .. list[2].position.z"),
        "-2 0.125 0.25 -16 0");

    // The entries are values: they stay readable after their particles ended and the system went.
    run("ps:pauseParticleSystem()");
    // While paused, nothing ages out, so the list still has both entries.
    testhooks::runFrames(3, kFrame);
    EXPECT_EQ(eval("#ps:getParticlePool():getActiveDataList()"), "2");
    run("ps:resumeParticleSystem(); ps:setEmitRate(0)");
    // With no emission, two frames end both particles (0.125 and 0.25 left).
    testhooks::runFrames(2, kFrame);
    EXPECT_EQ(eval("#ps:getParticlePool():getActiveDataList()"), "0");
    run("ps:removeFromParent(); ps = nil");
    testhooks::drainPool();
    // The entries keep the values they had when the list was read, even after the system has gone.
    EXPECT_EQ(eval("list[1].position.z .. ' ' .. list[2].timeToLive"), "-2 0.25");

    run("ps = cc.ParticleSystem3D:create(); ps:setParticleQuota(-4); ps:setEmitRate(0/0)");
    // A negative quota reads back as 0, and a NaN rate (0/0) reads back as 0.
    EXPECT_EQ(eval("ps:getParticleQuota() .. ' ' .. ps:getEmitRate()"), "0 0");
    const struct {
        const char* code;
        const char* text;
    } cases[] = {
        {"ps:setRenderMode(2)",
         "invalid arguments in function 'lua_cocos2dx_extension_ParticleSystem3D_setRenderMode'"},
        {"ps:setParticleDirection(1)",
         "invalid arguments in function 'lua_cocos2dx_extension_ParticleSystem3D_setParticleDirection'"},
        {"ps:startParticleSystem(1)",
         "cc.ParticleSystem3D:startParticleSystem has wrong number of arguments: 1, was expecting 0\n"},
        {"cc.ParticleSystem3D.getAliveParticleCount(cc.Node:create())",
         "invalid 'self' in function 'lua_cocos2dx_extension_ParticleSystem3D_getAliveParticleCount'"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(errorOf(c.code), c.text) << c.code;
    // Clears both globals so neither the system nor the list outlives the test.
    run("ps = nil; list = nil");
}

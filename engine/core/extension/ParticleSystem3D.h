// The 3D particle system node: a simple emitter that sends particles from the node's origin in one direction
// at a rate, each living a set time, at most a quota of them at once, drawn as points or as billboards
// facing the viewer.
#pragma once

#include "2d/Node.h"
#include "extension/ParticlePool.h"
#include "renderer/CustomCommand.h"

#include <vector>

namespace cocos2d {
namespace extension {

class ParticleSystem3D : public Node {
public:
    enum class State { STOP, RUNNING, PAUSE };
    enum class RenderMode { POINTS = 0, BILLBOARDS = 1 };

    // Quotas above this are cut to it: each particle is drawn every frame.
    static constexpr unsigned int kMaxParticleQuota = 65536;

    static ParticleSystem3D* create();

    // Emission and ageing run each frame while the system runs and its node is in a running scene.
    void startParticleSystem();
    // Ends emission and takes every particle away at once.
    void stopParticleSystem();
    // Freezes the particles where they are: no ageing, movement or emission until resumed.
    void pauseParticleSystem();
    void resumeParticleSystem();
    State getState() const { return _state; }

    // How many particles may be alive at once; lowering it below the alive count ends the oldest ones.
    void setParticleQuota(unsigned int quota);
    unsigned int getParticleQuota() const { return _particleQuota; }
    int getAliveParticleCount() const { return static_cast<int>(_particlePool.getActiveDataList().size()); }

    // The emitter. Values that are not finite count as 0; a negative rate or life as 0.
    // Particles per second.
    void setEmitRate(float rate);
    float getEmitRate() const { return _emitRate; }
    // Seconds each particle lives.
    void setParticleLife(float seconds);
    float getParticleLife() const { return _particleLife; }
    // Units per second along the direction (a negative speed goes the other way).
    void setParticleSpeed(float speed);
    float getParticleSpeed() const { return _particleSpeed; }
    // Taken as a unit vector; a zero direction leaves the particles where they are emitted.
    void setParticleDirection(const Vec3& direction);
    const Vec3& getParticleDirection() const { return _particleDirection; }

    // Points are `kParticleSize` pixels across at scale 1; billboards are squares of that side in the node's
    // units, scaled with it, always facing the viewer.
    void setRenderMode(RenderMode mode) { _renderMode = mode; }
    RenderMode getRenderMode() const { return _renderMode; }
    static constexpr float kParticleSize = 8.0f;

    // A member of the system: it lives exactly as long as the system.
    ParticlePool& getParticlePool() { return _particlePool; }

    void onEnter() override;
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

private:
    // One frame of dt seconds: the particles age (those out of time end), move, then new ones are emitted.
    void step(float dt);
    void emit(std::size_t count);
    void scheduleStep();
    void drawParticles(const Mat4& transform);
    void drawPoints(const Mat4& transform, float scale, float opacity);
    void drawBillboards(const Mat4& transform, float scaleX, float scaleY, float opacity);

    ParticlePool _particlePool;
    State _state = State::STOP;
    unsigned int _particleQuota = 100;
    float _emitRate = 10.0f;
    float _particleLife = 1.0f;
    float _particleSpeed = 50.0f;
    Vec3 _particleDirection = Vec3(0.0f, 1.0f, 0.0f);
    RenderMode _renderMode = RenderMode::POINTS;
    double _emitCarry = 0.0;  // the part of a particle due but not yet emitted
    CustomCommand _command;
};

}  // namespace extension
}  // namespace cocos2d

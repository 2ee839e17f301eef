// 3D particle systems: their state, their emitter and the life of their particles.
#include "extension/ParticleSystem3D.h"

#include "base/Autoreleased.h"

#include <algorithm>
#include <cmath>

namespace cocos2d {
namespace extension {

namespace {

// The one key under which the step timer is scheduled, checked and unscheduled.
const char* const kStepKey = "ParticleSystem3D.step";

float finiteOrZero(float value) {
    return std::isfinite(value) ? value : 0.0f;
}

}  // namespace

ParticleSystem3D* ParticleSystem3D::create() {
    return autoreleasedIfInit(new ParticleSystem3D(), &ParticleSystem3D::init);
}

void ParticleSystem3D::scheduleStep() {
    schedule([this](float dt) { step(dt); }, kStepKey);
}

void ParticleSystem3D::startParticleSystem() {
    // Returning early for a running system keeps the step timer from being scheduled twice.
    if (_state == State::RUNNING) return;
    _state = State::RUNNING;
    scheduleStep();
}

void ParticleSystem3D::stopParticleSystem() {
    if (_state == State::STOP) return;
    _state = State::STOP;
    unschedule(kStepKey);
    // The particles stay in the pool as inactive ones for later emission to reuse, and the carry
    // is reset so a restart does not emit a leftover fraction.
    _particlePool.lockAllDatas();
    _emitCarry = 0.0;
}

void ParticleSystem3D::pauseParticleSystem() {
    // The step timer keeps firing while paused; step does nothing unless the state is RUNNING.
    if (_state == State::RUNNING) _state = State::PAUSE;
}

void ParticleSystem3D::resumeParticleSystem() {
    if (_state == State::PAUSE) _state = State::RUNNING;
}

void ParticleSystem3D::onEnter() {
    Node::onEnter();
    // A cleanup on the way out (removeFromParent) drops the node's timers; a system still on comes back.
    if (_state != State::STOP && !isScheduled(kStepKey)) scheduleStep();
}

void ParticleSystem3D::setParticleQuota(unsigned int quota) {
    // A quota of 100000 becomes 65536, and the pool then deletes particles down to it, inactive
    // ones before alive ones.
    _particleQuota = std::min(quota, kMaxParticleQuota);
    _particlePool.shrinkTo(_particleQuota);
}

void ParticleSystem3D::setEmitRate(float rate) {
    _emitRate = std::max(0.0f, finiteOrZero(rate));
}

void ParticleSystem3D::setParticleLife(float seconds) {
    _particleLife = std::max(0.0f, finiteOrZero(seconds));
}

void ParticleSystem3D::setParticleSpeed(float speed) {
    _particleSpeed = finiteOrZero(speed);
}

void ParticleSystem3D::setParticleDirection(const Vec3& direction) {
    Vec3 d(finiteOrZero(direction.x), finiteOrZero(direction.y), finiteOrZero(direction.z));
    const float length = d.length();
    // Normalises the direction: (3, 4, 0) has length 5 and becomes (0.6, 0.8, 0); a length that
    // overflows to infinity gives zero instead.
    _particleDirection = length > 0.0f && std::isfinite(length) ? d * (1.0f / length) : Vec3::ZERO;
}

void ParticleSystem3D::step(float dt) {
    // The negated comparison also rejects a NaN dt.
    if (_state != State::RUNNING || !(dt > 0.0f) || !std::isfinite(dt)) return;

    // Particles age first and those out of time are retired before the move, so a particle never
    // moves in the frame it ends.
    for (Particle3D* p : _particlePool.getActiveDataList())
        p->timeToLive -= dt;
    _particlePool.lockDataIf([](const Particle3D* p) { return p->timeToLive <= 0.0f; });
    for (Particle3D* p : _particlePool.getActiveDataList())
        p->position = p->position + p->direction * dt;

    // With no life to give, nothing is emitted and the carry is dropped rather than built up.
    if (_particleLife <= 0.0f) {
        _emitCarry = 0.0;
        return;
    }
    // At 10 per second and frames of 0.016 s the carry grows by 0.16 a frame; after 7 frames it is
    // 1.12, so 1 particle is due and 0.12 is kept.
    _emitCarry += static_cast<double>(_emitRate) * dt;
    const double due = std::floor(_emitCarry);
    _emitCarry -= due;  // what the quota leaves no room for is not kept for later
    const std::size_t alive = _particlePool.getActiveDataList().size();
    const std::size_t room = _particleQuota > alive ? _particleQuota - alive : 0;
    // Comparing in double keeps a huge due count from overflowing a size_t: with a quota of 100,
    // 98 alive and 5 due, 2 are emitted.
    emit(due >= static_cast<double>(room) ? room : static_cast<std::size_t>(due));
}

void ParticleSystem3D::emit(std::size_t count) {
    const Color3B& rgb = getDisplayedColor();
    // The node's displayed colour is read once for the whole batch, with full alpha.
    const Vec4 color(rgb.r / 255.0f, rgb.g / 255.0f, rgb.b / 255.0f, 1.0f);
    for (std::size_t i = 0; i < count; ++i) {
        Particle3D* p = _particlePool.createData();
        // The pool grows by one new particle whenever no inactive one is left to reuse.
        if (!p) {
            _particlePool.addData(new Particle3D());
            p = _particlePool.createData();
        }
        *p = Particle3D();
        p->color = color;
        p->lb_uv = Vec2(0.0f, 0.0f);
        p->rt_uv = Vec2(1.0f, 1.0f);
        p->width = p->height = p->depth = kParticleSize;
        p->direction = _particleDirection * _particleSpeed;
        p->timeToLive = p->totalTimeToLive = _particleLife;
    }
}

}  // namespace extension
}  // namespace cocos2d

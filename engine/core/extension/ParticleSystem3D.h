// The 3D particle system node and its pool of particles: the pool owns every particle and lists the active
// ones (in the order they became active) and the inactive ones. Emission and drawing are not part of this
// engine.
#pragma once

#include "2d/Node.h"
#include "math/Quaternion.h"
#include "math/Vec2.h"
#include "math/Vec3.h"
#include "math/Vec4.h"

#include <list>

namespace cocos2d {
namespace extension {

struct Particle3D {
    Vec3 position;
    Quaternion orientation;
    Vec4 color;
    Vec2 lb_uv;
    Vec2 rt_uv;
    float width = 0.0f;
    float height = 0.0f;
    float depth = 0.0f;
};

class ParticlePool {
public:
    typedef std::list<Particle3D*> PoolList;

    ParticlePool() = default;
    ~ParticlePool();
    ParticlePool(const ParticlePool&) = delete;
    ParticlePool& operator=(const ParticlePool&) = delete;

    // The pool takes the particle (inactive); null is ignored.
    void addData(Particle3D* data);
    // Activates an inactive particle and returns it; null when none is left.
    Particle3D* createData();
    // Deletes every particle.
    void removeAllDatas();
    bool empty() const { return _activeList.empty(); }

    const PoolList& getActiveDataList() const { return _activeList; }

private:
    PoolList _activeList;
    PoolList _inactiveList;
};

class ParticleSystem3D : public Node {
public:
    static ParticleSystem3D* create();

    // A member of the system: it lives exactly as long as the system.
    ParticlePool& getParticlePool() { return _particlePool; }

private:
    ParticlePool _particlePool;
};

}  // namespace extension
}  // namespace cocos2d

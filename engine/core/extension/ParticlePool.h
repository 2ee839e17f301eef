// The particles of a 3D particle system: one particle's values, and the pool that owns every particle and
// lists the active ones (in the order they became active) and the inactive ones.
#pragma once

#include "math/Quaternion.h"
#include "math/Vec2.h"
#include "math/Vec3.h"
#include "math/Vec4.h"

#include <cstddef>
#include <iterator>
#include <list>

namespace cocos2d {
namespace extension {

struct Particle3D {
    Vec3 position;  // in the space of its system's node
    Quaternion orientation;
    Vec4 color;  // red, green, blue, alpha from 0 to 1
    Vec2 lb_uv;
    Vec2 rt_uv;
    float width = 0.0f;
    float height = 0.0f;
    float depth = 0.0f;
    Vec3 direction;                // the velocity: units per second
    float timeToLive = 0.0f;       // seconds left
    float totalTimeToLive = 0.0f;  // seconds it had when emitted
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
    // Makes every active particle for which dead(particle) holds inactive again, keeping the others' order.
    template <class Predicate>
    void lockDataIf(Predicate dead) {
        for (auto it = _activeList.begin(); it != _activeList.end();) {
            auto next = std::next(it);
            if (dead(*it)) _inactiveList.splice(_inactiveList.end(), _activeList, it);
            it = next;
        }
    }
    // Makes every active particle inactive.
    void lockAllDatas();
    // Deletes particles until at most `count` are left: inactive ones first, then the oldest active ones.
    void shrinkTo(std::size_t count);
    // Deletes every particle.
    void removeAllDatas();
    bool empty() const { return _activeList.empty(); }
    // Active and inactive particles together.
    std::size_t size() const { return _activeList.size() + _inactiveList.size(); }

    const PoolList& getActiveDataList() const { return _activeList; }

private:
    PoolList _activeList;
    PoolList _inactiveList;
};

}  // namespace extension
}  // namespace cocos2d

// 3D particle systems and their particle pools.
#include "extension/ParticleSystem3D.h"

#include "base/Autoreleased.h"

namespace cocos2d {
namespace extension {

ParticlePool::~ParticlePool() {
    removeAllDatas();
}

void ParticlePool::addData(Particle3D* data) {
    if (data) _inactiveList.push_back(data);
}

Particle3D* ParticlePool::createData() {
    if (_inactiveList.empty()) return nullptr;
    Particle3D* data = _inactiveList.front();
    _inactiveList.pop_front();
    _activeList.push_back(data);
    return data;
}

void ParticlePool::removeAllDatas() {
    for (Particle3D* data : _activeList)
        delete data;
    for (Particle3D* data : _inactiveList)
        delete data;
    _activeList.clear();
    _inactiveList.clear();
}

ParticleSystem3D* ParticleSystem3D::create() {
    return autoreleasedIfInit(new ParticleSystem3D(), &ParticleSystem3D::init);
}

}  // namespace extension
}  // namespace cocos2d

// The particle pool of 3D particle systems.
#include "extension/ParticlePool.h"

namespace cocos2d {
namespace extension {

ParticlePool::~ParticlePool() {
    removeAllDatas();
}

void ParticlePool::addData(Particle3D* data) {
    // The pool owns each particle it is given until shrinkTo or removeAllDatas deletes it.
    if (data) _inactiveList.push_back(data);
}

Particle3D* ParticlePool::createData() {
    if (_inactiveList.empty()) return nullptr;
    // Splicing moves the list node without copying, so the particle's pointer stays the same and
    // it becomes the last, newest active one.
    _activeList.splice(_activeList.end(), _inactiveList, _inactiveList.begin());
    return _activeList.back();
}

void ParticlePool::lockAllDatas() {
    // Every active particle is appended after the existing inactive ones and stays owned by the
    // pool.
    _inactiveList.splice(_inactiveList.end(), _activeList);
}

void ParticlePool::shrinkTo(std::size_t count) {
    // With 5 active and 3 inactive and a count of 4, the 3 inactive ones are deleted first, then
    // the oldest active one at the front.
    while (size() > count && !_inactiveList.empty()) {
        delete _inactiveList.back();
        _inactiveList.pop_back();
    }
    while (size() > count) {
        delete _activeList.front();
        _activeList.pop_front();
    }
}

void ParticlePool::removeAllDatas() {
    for (Particle3D* data : _activeList)
        delete data;
    for (Particle3D* data : _inactiveList)
        delete data;
    _activeList.clear();
    _inactiveList.clear();
}

}  // namespace extension
}  // namespace cocos2d

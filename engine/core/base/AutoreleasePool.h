// The autorelease pool: objects handed to it lose one reference when the pool is drained, once per frame.
#pragma once

#include <cstddef>
#include <vector>

namespace cocos2d {

class Ref;

class AutoreleasePool {
public:
    void addObject(Ref* object);
    // Releases every object added before the drain began; objects added during the drain wait for the next.
    void clear();
    bool contains(Ref* object) const;
    std::size_t size() const { return _objects.size(); }

private:
    std::vector<Ref*> _objects;
};

class PoolManager {
public:
    static PoolManager* getInstance();
    AutoreleasePool* getCurrentPool() { return &_pool; }
    // For hosts without frames (tests, tools).
    void drain() { _pool.clear(); }

private:
    AutoreleasePool _pool;
};

}  // namespace cocos2d

// Object ids, reference counting and the autorelease pool.
#include "base/AutoreleasePool.h"
#include "base/Ref.h"

#include <gtest/gtest.h>

using namespace cocos2d;

namespace {
// Probe bumps a counter owned by the test from its destructor, so a test can see exactly which
// release or pool drain deleted it.
struct Probe : Ref {
    explicit Probe(int* deaths) : deaths(deaths) {}
    ~Probe() override { ++*deaths; }
    int* deaths;
};
}  // namespace

TEST(Ref, ObjectIdsAreUniqueAndIncreasing) {
    int deaths = 0;
    auto* a = new Probe(&deaths);
    auto* b = new Probe(&deaths);
    // Ids are expected to start at 1 or above, and a Probe made right after another takes the next
    // number.
    EXPECT_GE(a->_ID, 1u);
    EXPECT_EQ(b->_ID, a->_ID + 1);
    EXPECT_EQ(a->_luaID, 0);
    // A new object starts at count 1, so one release each deletes both Probes.
    a->release();
    b->release();
    EXPECT_EQ(deaths, 2);
}

TEST(Ref, AutoreleasedObjectDiesAtDrainUnlessRetained) {
    int deaths = 0;
    auto* kept = new Probe(&deaths);
    auto* dropped = new Probe(&deaths);
    kept->autorelease();
    dropped->autorelease();
    // kept now holds one autorelease and one retain, so the drain's release leaves it at count 1
    // while dropped reaches 0 and dies.
    kept->retain();
    PoolManager::getInstance()->drain();
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    kept->release();
    EXPECT_EQ(deaths, 2);
}

TEST(Ref, ObjectsAutoreleasedDuringADrainWaitForTheNext) {
    int deaths = 0;
    struct Chain : Probe {
        using Probe::Probe;
        // This autorelease happens while the pool is draining; next must survive that drain and
        // die only in the next one.
        ~Chain() override { next->autorelease(); }
        Probe* next = nullptr;
    };
    auto* first = new Chain(&deaths);
    first->next = new Probe(&deaths);
    first->autorelease();
    PoolManager::getInstance()->drain();
    EXPECT_EQ(deaths, 1);
    PoolManager::getInstance()->drain();
    EXPECT_EQ(deaths, 2);
}

TEST(Ref, LiveCountFollowsConstructionAndDeletion) {
    // Measured against a baseline rather than zero, so the check holds however many other objects
    // are alive.
    const unsigned long before = detail::liveRefCount();
    int deaths = 0;
    auto* a = new Probe(&deaths);
    EXPECT_EQ(detail::liveRefCount(), before + 1);
    a->release();
    EXPECT_EQ(detail::liveRefCount(), before);
}

// The factories' shared body: autoreleased after a successful init, deleted and null after a failed one.
#include "base/AutoreleasePool.h"
#include "base/Autoreleased.h"
#include "base/Ref.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <utility>

using namespace cocos2d;

namespace {

// Counts its live instances: a failed init must leave none behind.
struct Counted : Ref {
    // The tests compare the count before and after each step instead of against zero, so objects
    // other tests leave in the pool do not matter.
    static int alive;
    Counted() { ++alive; }
    ~Counted() override { --alive; }

    // A negative number makes init fail; the failure test passes -1.
    bool init(int number) {
        value = number;
        return number >= 0;
    }
    // The owned value is taken by value, so the factory must move it through. seen is written
    // through the reference, so the caller's own variable receives 42.
    bool initTaking(std::unique_ptr<int> owned, int& seen) {
        seen = *owned;
        payload = std::move(owned);
        return true;
    }

    int value = 0;
    std::unique_ptr<int> payload;
};
int Counted::alive = 0;

AutoreleasePool* pool() {
    return PoolManager::getInstance()->getCurrentPool();
}

}  // namespace

// A reference count of 1 together with a pool one entry larger shows the factory autoreleased the
// object exactly once and kept no extra reference. Draining the pool then deletes it.
TEST(Autoreleased, SuccessfulInitLeavesTheObjectToThePool) {
    const int alive = Counted::alive;
    const std::size_t pooled = pool()->size();
    Counted* object = autoreleasedIfInit(new Counted(), &Counted::init, 7);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->value, 7);
    EXPECT_EQ(object->getReferenceCount(), 1u);
    EXPECT_EQ(pool()->size(), pooled + 1);
    EXPECT_TRUE(pool()->contains(object));
    PoolManager::getInstance()->drain();
    EXPECT_EQ(Counted::alive, alive);
}

// The factory must both delete the object and leave the pool unchanged when init fails.
TEST(Autoreleased, FailedInitDeletesTheObjectAndGivesNull) {
    const int alive = Counted::alive;
    const std::size_t pooled = pool()->size();
    EXPECT_EQ(autoreleasedIfInit(new Counted(), &Counted::init, -1), nullptr);
    EXPECT_EQ(Counted::alive, alive);
    EXPECT_EQ(pool()->size(), pooled);
}

TEST(Autoreleased, ThrowingInitDeletesTheObject) {
    const int alive = Counted::alive;
    // A plain callable taking the object works as the init, in the same way as a member pointer
    // does.
    auto throwing = [](Counted*) -> bool { throw std::runtime_error("init"); };
    EXPECT_THROW(autoreleasedIfInit(new Counted(), throwing), std::runtime_error);
    EXPECT_EQ(Counted::alive, alive);
}

TEST(Autoreleased, InitArgumentsArriveForwarded) {
    const int alive = Counted::alive;
    int seen = 0;
    // A move-only value goes in by move and a reference arrives as the caller's own variable.
    Counted* object =
        autoreleasedIfInit(new Counted(), &Counted::initTaking, std::make_unique<int>(42), seen);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(seen, 42);
    ASSERT_NE(object->payload, nullptr);
    EXPECT_EQ(*object->payload, 42);
    PoolManager::getInstance()->drain();
    EXPECT_EQ(Counted::alive, alive);
}

// cc.AssetsManager's Lua delegate, listeners for cc.AssetsManagerEx events, and the active particles of a
// 3D particle system's pool.
#include "ExtensionFixture.h"

#include "base/EventDispatcher.h"
#include "extension/AssetsManager.h"
#include "extension/AssetsManagerEx.h"
#include "extension/ParticleSystem3D.h"

using namespace cocos2d;
using namespace cocos2d::extension;

// Adds nothing; the tests only need their own suite name on the extension fixture.
class AssetsManagerTest : public ExtensionTest {};

TEST_F(AssetsManagerTest, TheDelegateReportsProgressSuccessAndErrorsThroughOneObject) {
    // Counts the Lua functions held by reference, so the tests can check that handlers are added
    // and later released.
    const int before = referencedFunctions();
    run(R"(
        am = cc.AssetsManager:create('http://example.invalid/pkg.zip', 'http://example.invalid/v', '/tmp/x')
        scene:addChild(am)
        am:setDelegate(function(...) rec('progress' .. table.concat({...}, ',')) end, 0)
    )");
    // The second argument of setDelegate picks the kind: 0 progress, 1 success, 2 error.
    AssetsManager* manager = global<AssetsManager>("am", "cc.AssetsManager");
    ASSERT_NE(manager, nullptr);
    AssetsManagerDelegateProtocol* first = manager->getDelegate();
    run(R"(
        am:setDelegate(function(...) rec('success' .. select('#', ...)) end, 1)
        am:setDelegate(function(...) rec('error' .. table.concat({...}, ',')) end, 2)
    )");
    // Three setDelegate calls leave one delegate object holding three handler references.
    ASSERT_EQ(manager->getDelegate(), first) << "one delegate serves every kind";
    EXPECT_EQ(referencedFunctions(), before + 3);

    // The manager holds its delegate: a replaced user object frees nothing.
    manager->setUserObject(nullptr);
    // Called straight from C++: progress passes 42, and success passes no arguments, so
    // select('#') gives 0. The expected "error1" shows NETWORK reaching Lua as 1.
    first->onProgress(42);
    first->onSuccess();
    first->onError(AssetsManager::ErrorCode::NETWORK);
    EXPECT_EQ(takeLog(), "progress42 success0 error1");

    // Dropping the last Lua reference and draining the pool frees the manager, and its three
    // handler references with it.
    run("am:removeFromParent(); am = nil");
    testhooks::drainPool();
    EXPECT_EQ(referencedFunctions(), before) << "the delegate's handlers went with it";

    // The exact texts are expected, including the newline on the argument-count message.
    EXPECT_EQ(errorOf("cc.AssetsManager:create('a', 'b', 'c'):setDelegate(print)"),
              "cc.AssetsManager:setDelegate has wrong number of arguments: 1, was expecting 2\n");
    EXPECT_EQ(errorOf("cc.AssetsManager.setDelegate(cc.Node:create(), print, 0)"),
              "invalid 'self' in function 'cc.AssetsManager:setDelegate'");
}

TEST_F(AssetsManagerTest, ListenersGetTheManagersEventsAndGoWithTheirHandler) {
    const int before = referencedFunctions();
    run(R"(
        amx = cc.AssetsManagerEx:create('project.manifest', '/tmp/x')
        listener = cc.EventListenerAssetsManagerEx:create(amx, function(...)
            local e = ...
            rec(select('#', ...) .. tolua.type(e) .. ':' .. e:getEventCode() .. ':' .. e:getPercent() .. ':' ..
                e:getAssetId() .. ':' .. e:getMessage() .. ':' .. tostring(e:getAssetsManagerEx() == amx))
        end)
        cc.Director:getInstance():getEventDispatcher():addEventListenerWithFixedPriority(listener, 1)
    )");
    // One listener holds one handler reference.
    EXPECT_EQ(referencedFunctions(), before + 1);
    auto* manager = global<AssetsManagerEx>("amx", "cc.AssetsManagerEx");
    ASSERT_NE(manager, nullptr);
    // Retained so that the manager outlives restartLua; released at the end of the test.
    manager->retain();  // scripts keep their manager alive the same way
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    {
        // The handler gets the event as its only argument. The code reads as 5 and the percent as
        // 50; the file percent of 25 is not checked.
        EventAssetsManagerEx event(manager->getEventName(), manager,
                                   EventAssetsManagerEx::EventCode::UPDATE_PROGRESSION, 50, 25, "res/a.png",
                                   "going");
        dispatcher->dispatchEvent(&event);
    }
    // A plain custom event with the manager's event name adds no line, so the log holds only the
    // first event.
    dispatcher->dispatchCustomEvent(manager->getEventName());  // not a manager event: ignored
    EXPECT_EQ(takeLog(), "1cc.EventAssetsManagerEx:5:50:res/a.png:going:true");

    // After a Lua restart the old handler is gone; the next event finds nothing to call.
    restartLua();
    // The restarted state has no log or rec, so they are defined again.
    run("log = {}; function rec(s) log[#log + 1] = s end");
    {
        EventAssetsManagerEx event(manager->getEventName(), manager,
                                   EventAssetsManagerEx::EventCode::UPDATE_FINISHED);
        dispatcher->dispatchEvent(&event);
    }
    // An empty log shows the handler from the old Lua state was not called.
    EXPECT_EQ(takeLog(), "");
    manager->release();

    // This message has a space before its newline.
    EXPECT_EQ(errorOf("cc.EventListenerAssetsManagerEx:create(amx)"),
              "create has wrong number of arguments: 1, was expecting 2 \n");
}

TEST_F(AssetsManagerTest, RemovingTheListenerReleasesItsHandler) {
    const int before = referencedFunctions();
    run(R"(
        amx = cc.AssetsManagerEx:create('project.manifest', '/tmp/x')
        local d = cc.Director:getInstance():getEventDispatcher()
        local l = cc.EventListenerAssetsManagerEx:create(amx, function() end)
        d:addEventListenerWithFixedPriority(l, 1)
        d:removeEventListener(l)
        nothing = select('#', cc.EventListenerAssetsManagerEx:create(cc.Node:create(), function() end))
    )");
    // Draining the pool frees the removed listener, which brings the reference count back to where
    // it started.
    testhooks::drainPool();
    EXPECT_EQ(referencedFunctions(), before);
    // create with a node that is not an AssetsManagerEx returns no values and keeps no reference.
    EXPECT_EQ(eval("nothing"), "0") << "a manager of another class makes no listener";
}

// Three particles are added to the pool, but none is active until createData takes them.
TEST_F(AssetsManagerTest, ThePoolListsTheActiveParticlesInOrder) {
    auto* system = ParticleSystem3D::create();
    ParticlePool& pool = system->getParticlePool();
    for (int i = 0; i < 3; ++i) {
        auto* p = new Particle3D();
        p->position = Vec3(static_cast<float>(i), 2, 3);
        p->width = 10.0f + static_cast<float>(i);
        pool.addData(p);
    }
    // Pushes the system as a cc.ParticleSystem3D userdata and stores it in the global ps.
    objectToLua(L, "cc.ParticleSystem3D", system);
    lua_setglobal(L, "ps");
    EXPECT_EQ(eval("#ps:getParticlePool():getActiveDataList()"), "0");
    pool.createData();
    pool.createData();
    // Two createData calls activate the first two particles in the order added. Their color.w
    // reads 0 because it was never set.
    EXPECT_EQ(eval(R"((function()
        local out = {}
        for i, p in ipairs(ps:getParticlePool():getActiveDataList()) do
            out[i] = p.position.x .. ',' .. p.position.y .. ',' .. p.width .. ',' .. p.color.w
        end
        return table.concat(out, ' ')
    end)())"),
              "0,2,10,0 1,2,11,0");
    EXPECT_EQ(eval("tolua.type(ps:getParticlePool())"), "cc.ParticlePool");

    const struct {
        const char* code;
        const char* text;
    } cases[] = {
        {"ps:getParticlePool(1)",
         "cc.ParticleSystem3D:getParticlePool has wrong number of arguments: 1, was expecting 0 \n"},
        {"ps:getParticlePool():getActiveDataList(1)",
         "cc.ParticlePool:getActiveDataList has wrong number of arguments: 1, was expecting 0 \n"},
        {"cc.ParticlePool.getActiveDataList(nil)",
         "invalid 'self' in function 'cc.ParticlePool:getActiveDataList'"},
    };
    // Each bad call must fail with exactly the expected text.
    for (const auto& c : cases)
        EXPECT_EQ(errorOf(c.code), c.text) << c.code;
    // Clears the global so the Lua state keeps no reference to the system.
    run("ps = nil");
}

// Script observers of the engine's notifications: each post of the name reaches the Lua function until it is
// unregistered or its target dies, and the function's reference goes with the observer.
#include "ListenerFixture.h"

#include "base/NotificationCenter.h"

using namespace cocos2d;

TEST_F(ListenerTest, ScriptObserversHearTheirNameUntilUnregisteredOrTheirTargetDies) {
    // Baseline count of referenced Lua functions; each registration below should add exactly one
    // and each removal should take it back.
    const int before = referencedFunctions();
    run(R"(
        center = cc.NotificationCenter:getInstance()
        owner = cc.Node:create()
        scene:addChild(owner)
        hear = function(name) note('heard', name) end
        center:registerScriptObserver(owner, hear, 'EVT_NET_ONE_TEST')
        center:postNotification('EVT_NET_ONE_TEST')
        center:postNotification('EVT_OTHER')
    )");
    // A post from C++ reaches the script observer just as the script's own post did, while the
    // EVT_OTHER post does not, which gives two lines.
    __NotificationCenter::getInstance()->postNotification("EVT_NET_ONE_TEST");
    EXPECT_EQ(noted(), "heard EVT_NET_ONE_TEST|heard EVT_NET_ONE_TEST");
    EXPECT_EQ(referencedFunctions(), before + 1);

    // The same target and name again: the registration is refused, and the function is not
    // referenced a second time.
    run("center:registerScriptObserver(owner, hear, 'EVT_NET_ONE_TEST')");
    EXPECT_EQ(referencedFunctions(), before + 1) << "a second registration is refused and keeps nothing";

    // log is cleared in the same chunk, so the next check sees only posts made after
    // unregistering.
    run("log = {}; center:unregisterScriptObserver(owner, 'EVT_NET_ONE_TEST')");
    EXPECT_EQ(referencedFunctions(), before);
    run("center:postNotification('EVT_NET_ONE_TEST')");
    EXPECT_EQ(noted(), "");

    run("center:registerScriptObserver(owner, hear, 'EVT_NET_ONE_TEST'); owner:removeFromParent(); owner = "
        "nil");
    // Dropping the target does not yet release the observer's reference; only after the drain
    // below does it go.
    EXPECT_EQ(referencedFunctions(), before + 1);
    testhooks::drainPool();
    EXPECT_EQ(referencedFunctions(), before) << "the observer went with its target";
    run("center:postNotification('EVT_NET_ONE_TEST')");
    EXPECT_EQ(noted(), "");

    // Wrong argument types, a nil target and wrong argument counts are each refused with the
    // bindings' exact message.
    const struct {
        const char* code;
        const char* error;
    } cases[] = {
        {"center:registerScriptObserver(scene, 'hear', 'x')",
         "invalid arguments in function 'lua_cocos2dx_NotificationCenter_registerScriptObserver'"},
        {"center:registerScriptObserver(nil, hear, 'x')",
         "invalid arguments in function 'lua_cocos2dx_NotificationCenter_registerScriptObserver'"},
        {"center:registerScriptObserver(scene, hear)",
         "cc.NotificationCenter:registerScriptObserver has wrong number of arguments: 2, was expecting 3\n"},
        {"center:postNotification()",
         "cc.NotificationCenter:postNotification has wrong number of arguments: 0, was expecting 1\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(errorOf(c.code), c.error) << c.code;
    // None of the refused registrations kept a reference.
    EXPECT_EQ(referencedFunctions(), before);
    // With one value for two names, Lua sets both center and hear to nil.
    run("center, hear = nil");
}

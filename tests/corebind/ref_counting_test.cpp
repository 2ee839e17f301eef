// cc.Ref's retain and release from scripts: an object kept across frames survives the pool, and a script can
// release only what it retained, so a stray release never frees what the engine still holds.
#include "CoreBindFixture.h"

#include "2d/Node.h"

using namespace cocos2d;

TEST_F(CoreBindTest, ARetainedObjectOutlivesTheFrameUntilTheScriptReleasesIt) {
    run(R"(
        kept = cc.Node:create()
        kept:retain()
        dropped = cc.Node:create()
    )");
    testhooks::drainPool();
    EXPECT_EQ(eval("kept:getReferenceCount()"), "1");
    EXPECT_NE(errorOf("dropped:getReferenceCount()"), "<no error>");  // gone with the pool
    // Kept alive in the scene as well: the script's release leaves the scene's hold.
    run("scene:addChild(kept)");
    EXPECT_EQ(eval("kept:getReferenceCount()"), "2");
    run("kept:release()");
    EXPECT_EQ(eval("kept:getReferenceCount()"), "1");
    EXPECT_EQ(eval("kept:getParent() == scene"), "true");
    run("kept:removeFromParent()");
    EXPECT_NE(errorOf("kept:getReferenceCount()"), "<no error>");
    run("kept = nil; dropped = nil");
}

TEST_F(CoreBindTest, AReleaseWithoutARetainIsRefusedAndFreesNothing) {
    run("n = cc.Node:create(); scene:addChild(n)");
    testhooks::drainPool();
    EXPECT_EQ(errorOf("n:release()"), "cc.Ref:release: the scripts hold no retain on this object");
    // Retained twice, released twice: the third release is refused again.
    run("n:retain(); n:retain(); n:release(); n:release()");
    EXPECT_EQ(errorOf("n:release()"), "cc.Ref:release: the scripts hold no retain on this object");
    EXPECT_EQ(eval("n:getParent() == scene"), "true");
    EXPECT_EQ(eval("n:getReferenceCount()"), "1");
    EXPECT_EQ(errorOf("n:retain(1)"), "cc.Ref:retain has wrong number of arguments: 1, was expecting 0\n");
    run("n:removeFromParent(); n = nil");
}

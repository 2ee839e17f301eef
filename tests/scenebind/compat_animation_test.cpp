// The CCArray form of createWithSpriteFrames reaches only a table registered as "Animation"; with one it
// builds animations from the array's sprite frames and hands every other call to cc.Animation's own.
#include "CompatFixture.h"
#include "ScriptFolder.h"

#include "cocos2d/Compat.h"

#include "platform/PngEncoder.h"

#include <vector>

namespace {

class CompatAnimationTest : public CompatTest {
protected:
    void SetUp() override {
        CompatTest::SetUp();
        std::vector<unsigned char> rgba(4 * 4 * 4, 0xFF);
        files.write("frames.png", cocos2d::detail::encodePngRgba(4, 4, rgba.data()));
        run(R"(f1 = cc.SpriteFrame:create('frames.png', {x = 0, y = 0, width = 2, height = 2})
               f2 = cc.SpriteFrame:create('frames.png', {x = 2, y = 2, width = 2, height = 2}))");
    }
    void TearDown() override {
        lua_pushnil(L);
        lua_setfield(L, LUA_REGISTRYINDEX, "Animation");
        run("OldAnimation, anim, f1, f2 = nil");
        CompatTest::TearDown();
    }
    ScriptFolder files{"compatanim"};
};

}  // namespace

TEST_F(CompatAnimationTest, ArraysOfSpriteFramesMakeAnimationsOnlyThroughTheBareNamedTable) {
    // As started, nothing is registered under the bare name, and cc.Animation keeps its own function.
    EXPECT_EQ(eval("debug.getregistry().Animation"), "nil");
    EXPECT_EQ(errorOf("cc.Animation:createWithSpriteFrames(CCArray:create())"),
              "invalid arguments in function 'lua_cocos2dx_Animation_createWithSpriteFrames'");

    lua_newtable(L);
    lua_pushvalue(L, -1);
    lua_setfield(L, LUA_REGISTRYINDEX, "Animation");
    lua_setglobal(L, "OldAnimation");
    manual::registerDeprecatedManualMethods(L);
    run("a = CCArray:create(); a:addObject(f1); a:addObject(n1); a:addObject(f2)");

    run("anim = OldAnimation.createWithSpriteFrames(OldAnimation, a, 0.25)");
    EXPECT_EQ(eval("tolua.type(anim) .. anim:getDelayPerUnit() .. ',' .. anim:getDuration() .. ',' .. "
                   "anim:getLoops()"),
              "cc.Animation0.25,0.5,1");  // the node in the array is skipped
    run("anim = OldAnimation.createWithSpriteFrames(OldAnimation, a)");
    EXPECT_EQ(eval("anim:getDelayPerUnit() .. ',' .. anim:getDuration()"), "0,0");
    // A Lua table, or an empty array, goes to cc.Animation's own function.
    run("anim = OldAnimation.createWithSpriteFrames(OldAnimation, {f1, f2}, 0.5, 3)");
    EXPECT_EQ(eval("anim:getDuration() .. ',' .. anim:getLoops()"), "1,3");
    EXPECT_EQ(errorOf("OldAnimation.createWithSpriteFrames(OldAnimation, CCArray:create(), 1)"),
              "invalid arguments in function 'lua_cocos2dx_Animation_createWithSpriteFrames'");
}

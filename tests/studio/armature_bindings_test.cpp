// Armatures from scripts: movement and frame events with their arguments, handlers replaced and dropped with
// their wrappers, asynchronous loading with progress on later frames, the bone flag and the argument texts.
#include "LuaLog.h"
#include "StudioFixture.h"

#include "studio/armature/ArmatureDataManager.h"

using namespace cocos2d;

namespace {

// "walk" loops over 4 frames with a step on the arm at frame 2; "wave" plays 2 frames once.
const char* kHeroArmature = R"({"armatures": [{"name": "hero", "bones": ["body", "arm"], "movements": [
  {"name": "walk", "duration": 4, "events": [{"frame": 2, "bone": "arm", "name": "step"}]},
  {"name": "wave", "duration": 2, "loop": false}]}]})";

}  // namespace

// Writes the armature file into the test's folder and defines two Lua recorders: one adds
// "type:name:kind:id" for each movement event to `log`, the other "type:bone:event:origin:current"
// for each frame event.
class ArmatureTest : public StudioTest {
protected:
    void SetUp() override {
        StudioTest::SetUp();
        write("hero.json", kHeroArmature);
        run(R"(
            log = {}
            function onMovement(armature, kind, id)
                log[#log + 1] = tolua.type(armature) .. ':' .. armature:getName() .. ':' .. kind .. ':' .. id
            end
            function onFrame(bone, name, origin, current)
                log[#log + 1] = tolua.type(bone) .. ':' .. bone:getName() .. ':' .. name .. ':' .. origin .. ':'
                    .. current
            end
        )");
    }

    void TearDown() override {
        // These globals hold the armature, its animation and the recorders; they are cleared
        // before the base TearDown runs.
        run("log = nil; onMovement = nil; onFrame = nil; hero = nil; anim = nil");
        // The loaded armatures outlive a test otherwise, and a later test would find "hero" already there.
        cocostudio::ArmatureDataManager::destroyInstance();
        StudioTest::TearDown();
    }

    // An armature from the test's file, running in the scene, as `hero`, its animation as `anim`.
    void makeHero() {
        // The file goes into the shared data manager, which TearDown destroys;
        // Armature:create('hero') finds its data there.
        run(R"(
            ccs.ArmatureDataManager:getInstance():addArmatureFileInfo(dir .. 'hero.json')
            hero = ccs.Armature:create('hero')
            scene:addChild(hero)
            anim = hero:getAnimation()
        )");
    }

    // Clears the log, runs the given number of frames and returns what was logged, joined by
    // commas.
    std::string played(int frames) {
        run("log = {}");
        testhooks::runFrames(frames);
        return readLuaLog(L, ",");
    }
};

TEST_F(ArmatureTest, MovementAndFrameEventsReachLuaWithTheirArguments) {
    makeHero();
    run("anim:setMovementEventCallFunc(onMovement); anim:setFrameEventCallFunc(onFrame); anim:play('wave')");
    // The one-shot 'wave' reports kind 0 as it begins and kind 1 once its two frames are played,
    // then nothing more in the four frames.
    EXPECT_EQ(played(4), "ccs.Armature:hero:0:wave,ccs.Armature:hero:1:wave");
    run("anim:play('walk')");
    // Over six frames the looping 'walk' reports 0 as it begins, the arm's step at frame 2, kind 2
    // at the end of its first pass and the step again in the next pass.
    EXPECT_EQ(
        played(6),
        "ccs.Armature:hero:0:walk,ccs.Bone:arm:step:2:2,ccs.Armature:hero:2:walk,ccs.Bone:arm:step:2:2");
    // A stalled frame reports where the movement stands now.
    run("anim:play('walk')");
    played(1);
    run("log = {}");
    // After one normal frame, a frame twice as long passes over frame 2 in a single step, so the
    // event's origin is 2 and its current frame 3.
    testhooks::stepFrame(2.0f / 60.0f);
    EXPECT_EQ(readLuaLog(L, ","), "ccs.Bone:arm:step:2:3");
}

TEST_F(ArmatureTest, HandlersAreReplacedAndGoWithTheirAnimation) {
    makeHero();
    const int before = referencedFunctions();
    run(R"(
        anim:setMovementEventCallFunc(function() log[#log + 1] = 'first' end)
        anim:setMovementEventCallFunc(function() log[#log + 1] = 'second' end)
        anim:play('wave')
    )");
    EXPECT_EQ(played(3), "second,second");
    testhooks::drainPool();
    // The pool is drained before counting so that the replaced callback and its wrapper are freed
    // within the test.
    EXPECT_EQ(referencedFunctions(), before + 1) << "the first wrapper went with its callback";

    // A value that is no function: the callback is in place and calls nothing.
    run("anim:setFrameEventCallFunc(42); anim:setMovementEventCallFunc('nothing'); anim:play('walk')");
    EXPECT_EQ(played(4), "");
    testhooks::drainPool();
    // The non-function values replaced both earlier callbacks, so no reference is left above the
    // baseline.
    EXPECT_EQ(referencedFunctions(), before);

    run("anim:setMovementEventCallFunc(onMovement); anim:setFrameEventCallFunc(onFrame)");
    EXPECT_EQ(referencedFunctions(), before + 2);
    run("hero:removeFromParent(); hero = nil; anim = nil");
    testhooks::drainPool();
    // Removing the armature and dropping its globals, then draining the pool, releases both
    // wrappers.
    EXPECT_EQ(referencedFunctions(), before);
}

TEST_F(ArmatureTest, AHandlerMayDropItsArmatureOrPlayAnotherMovement) {
    makeHero();
    run(R"(
        anim:setMovementEventCallFunc(function(armature, kind, id)
            log[#log + 1] = kind .. ':' .. id
            if kind == 0 and id == 'walk' then
                armature:getAnimation():play('wave')
            elseif kind == 1 then
                armature:removeFromParent()
                hero = nil
                anim = nil
            end
        end)
        anim:setFrameEventCallFunc(onFrame)
        anim:play('walk')
    )");
    // The walk's own frame events are not reported once the wave replaced it.
    EXPECT_EQ(played(6), "0:walk,0:wave,1:wave");
    testhooks::drainPool();
    // After the pool is drained, later frames log nothing: the removed armature raises no more
    // events.
    EXPECT_EQ(played(3), "");
}

TEST_F(ArmatureTest, AsynchronousLoadsReportProgressOnLaterFrames) {
    const int before = referencedFunctions();
    run(R"(
        progress = {}
        local manager = ccs.ArmatureDataManager:getInstance()
        manager:addArmatureFileInfoAsync(dir .. 'hero.json', function(p) progress[#progress + 1] = 'one:' .. p end)
        manager:addArmatureFileInfoAsync('hero.png', 'hero.plist', dir .. 'hero.json',
            function(p) progress[#progress + 1] = string.format('three:%.2f', p) end)
    )");
    EXPECT_EQ(eval("#progress"), "0") << "nothing inside the call";
    // Before any frame the data is not loaded, so the created armature has no 'arm' bone.
    EXPECT_EQ(eval("ccs.Armature:create('hero'):getBone('arm')"), "nil");
    testhooks::stepFrame();
    // The one-file load reports 1 on the first frame; the three-file load reports a third, to two
    // decimals as its function formats it.
    EXPECT_EQ(eval("table.concat(progress, ',')"), "one:1,three:0.33");
    EXPECT_NE(eval("ccs.Armature:create('hero'):getBone('arm')"), "nil");
    testhooks::runFrames(3);
    // The remaining thirds come on the next frames, one per frame.
    EXPECT_EQ(eval("table.concat(progress, ',')"), "one:1,three:0.33,three:0.67,three:1.00");
    testhooks::drainPool();
    // Each wrapper is released after its load reports 1; the pool is drained first so the count is
    // taken after that.
    EXPECT_EQ(referencedFunctions(), before) << "each wrapper went after its last progress";
    run("progress = nil");

    // A load that outlives the Lua state finishes, reaches no function and lets its wrapper go.
    run("ccs.ArmatureDataManager:getInstance():addArmatureFileInfoAsync('a.png', 'a.plist', 'a.json', "
        "print)");
    restartWithDir();
    testhooks::runFrames(4);
    // Four frames later no load is pending, and a log line names the file that could not be read.
    EXPECT_EQ(cocostudio::ArmatureDataManager::getInstance()->pendingAsyncLoads(), 0u);
    bool reported = false;
    for (const std::string& line : logs.lines())
        reported = reported || line.find("a.json: no such file") != std::string::npos;
    EXPECT_TRUE(reported);
}

TEST_F(ArmatureTest, TheBoneFlagAndTheArgumentTexts) {
    makeHero();
    run("bone = hero:getBone('arm')");
    EXPECT_EQ(eval("bone:getIgnoreMovementBoneData()"), "false");
    run("bone:setIgnoreMovementBoneData(true)");
    EXPECT_EQ(eval("bone:getIgnoreMovementBoneData()"), "true");
    run("bone:setIgnoreMovementBoneData(nil)");
    // nil counts as false when setting the flag.
    EXPECT_EQ(eval("bone:getIgnoreMovementBoneData()"), "false");
    EXPECT_EQ(eval("tolua.type(ccs.ActionTimelineCache:getInstance())"), "ccs.ActionTimelineCache");
    // getInstance returns the same object on each call.
    EXPECT_EQ(eval("ccs.ActionTimelineCache:getInstance() == ccs.ActionTimelineCache:getInstance()"), "true");

    const struct {
        const char* call;
        const char* error;
    } cases[] = {
        {"anim:setMovementEventCallFunc()",
         "'setMovementEventCallFunc' function of ArmatureAnimation has wrong number of arguments: 0, was "
         "expecting 1\n"},
        {"anim:setFrameEventCallFunc(print, print)",
         "'setFrameEventCallFunc' function of ArmatureAnimation has wrong number of arguments: 2, was "
         "expecting 1\n"},
        {"ccs.ArmatureDataManager:getInstance():addArmatureFileInfoAsync('a', 'b', print)",
         "'addArmatureFileInfoAsync' function of ArmatureDataManager has wrong number of arguments: 3, was "
         "expecting 2\n"},
        {"bone:setIgnoreMovementBoneData()",
         "'setIgnoreMovementBoneData' function of Bone  has wrong number of arguments: 0, was expecting 1\n"},
        {"bone:getIgnoreMovementBoneData(true)",
         "'getIgnoreMovementBoneData' function of Bone  has wrong number of arguments: 1, was expecting 0\n"},
        {"ccs.ActionTimelineCache:getInstance(1)",
         "ccs.ActionTimelineCache:getInstance has wrong number of arguments: 1, was expecting 0\n "},
        {"ccs.ArmatureAnimation.setMovementEventCallFunc(hero, print)",
         "invalid 'self' in function 'ccs.ArmatureAnimation:setMovementEventCallFunc'"},
        {"ccs.Bone.getIgnoreMovementBoneData(nil)",
         "invalid 'self' in function 'ccs.Bone:getIgnoreMovementBoneData'"},
    };
    const int before = referencedFunctions();
    // Compared with EXPECT_EQ, so each text must match in full, double space and trailing newline
    // or space included.
    for (const auto& c : cases)
        EXPECT_EQ(errorOf(c.call), c.error) << c.call;
    // None of the failing calls, several of which pass a function, leaves a reference behind.
    EXPECT_EQ(referencedFunctions(), before) << "no function kept by a call that failed";
    run("bone = nil");
}

TEST_F(StudioTest, ScriptsMakeBonesWithoutAnArmature) {
    run(R"(
        bone = ccs.Bone:create('wing')
        bone:setIgnoreMovementBoneData(true)
        scene:addChild(bone)
        plain = ccs.Bone:create()
    )");
    // A bone made by name takes the flag and can be added to the scene and found there by that
    // name.
    EXPECT_EQ(
        eval(
            "tolua.type(bone) .. ':' .. bone:getName() .. ':' .. tostring(bone:getIgnoreMovementBoneData())"),
        "ccs.Bone:wing:true");
    EXPECT_EQ(eval("scene:getChildByName('wing') == bone"), "true");
    // Made with no name, the bone's name is empty and its flag false.
    EXPECT_EQ(eval("tolua.type(plain) .. ':' .. plain:getName() .. ':' .. "
                   "tostring(plain:getIgnoreMovementBoneData())"),
              "ccs.Bone::false");
    // One argument at most: a second one is refused with the count, while a table in place of the
    // name is refused as an invalid argument.
    EXPECT_EQ(errorOf("ccs.Bone:create('a', 'b')"),
              "ccs.Bone:create has wrong number of arguments: 2, was expecting 1\n");
    EXPECT_EQ(errorOf("ccs.Bone:create({})"),
              "invalid arguments in function 'lua_cocos2dx_studio_Bone_create'");
    run("bone:removeFromParent(); bone, plain = nil");
}

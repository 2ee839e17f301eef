// cc.Action:clone on every action a script can make: a copy run on another node does there what the original
// does on its own, also when taken after the original ran; and a cloned cc.CallFunc holds its function by a
// reference of its own, released with it and not with the original.
#include "CoreBindFixture.h"
#include "ScratchFolder.h"
#include "WholeFiles.h"

#include "LuaScriptHandlerMgr.h"

#include "2d/ActionCamera.h"
#include "2d/ActionGrid.h"
#include "2d/ActionInstant.h"
#include "studio/timeline/ActionTimeline.h"

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

using namespace cocos2d;

namespace {

// actionState(action): what an action keeps that no Lua method shows (a camera's eye, a grid's turn, a
// timeline's frame), "" for the others.
int actionState(lua_State* L) {
    // Reads argument 1 as an action; anything else becomes null, and a null matches no case below,
    // so the result is "".
    Action* action = nullptr;
    if (!luaToObject(L, 1, "cc.Action", &action)) action = nullptr;
    std::ostringstream out;
    // dynamic_cast picks the one kind of state to show; each action falls into at most one branch.
    if (auto* orbit = dynamic_cast<OrbitCamera*>(action)) {
        float radius = 0, zenith = 0, azimuth = 0;
        orbit->sphericalRadius(&radius, &zenith, &azimuth);
        char text[64];
        // Three decimals keep rounding noise below a thousandth from making an original and its
        // copy look different; the 64-byte buffer truncates longer text.
        std::snprintf(text, sizeof text, "eye %.3f %.3f %.3f", radius, zenith, azimuth);
        out << text;
    } else if (auto* flip = dynamic_cast<FlipX3D*>(action)) {
        out << "angle " << flip->getAngle();
    } else if (auto* timeline = dynamic_cast<cocostudio::timeline::ActionTimeline*>(action)) {
        out << "frame " << timeline->getCurrentFrame();
    }
    lua_pushstring(L, out.str().c_str());
    return 1;
}

class ActionCloneTest : public CoreBindTest {
protected:
    void SetUp() override {
        CoreBindTest::SetUp();
        // A scratch folder that failed to open stops the test here instead of letting every script
        // below fail.
        ASSERT_FALSE(folder.path().empty());
        // The script joins dir and the file name with nothing between, so this needs folder.path()
        // to end in a separator; the path is also spliced between single quotes.
        writeFile(folder / "intro.json", R"({"duration": 30, "events": [{"frame": 10, "name": "flash"}]})");
        lua_register(L, "actionState", actionState);
        // Becomes the global that timeline() reads to find intro.json.
        run("dir = '" + folder.path() + "'");
        run(R"(
            hits = {}
            function hit(node) hits[node:getTag()] = (hits[node:getTag()] or 0) + 1 end
            function timeline()
                local t = cc.CSLoader:createTimeline(dir .. 'intro.json')
                t:gotoFrameAndPlay(0, false)
                return t
            end
            -- A node of the scene at (10, 20), tagged.
            function place(tag)
                local node = cc.Node:create()
                node:setTag(tag)
                node:setPosition(10, 20)
                scene:addChild(node)
                return node
            end
            -- Where the node is, how many actions it runs, how often it was hit, and the action's own state.
            function probe(node, action)
                local x, y = node:getPosition()
                return string.format('%.3f %.3f | %d | %d | %s', x, y, node:getNumberOfRunningActions(),
                    hits[node:getTag()] or 0, actionState(action))
            end
        )");
    }

    void TearDown() override {
        // Clears every global the fixture added, the C function included, before the base teardown
        // stops the scene.
        run("hits, hit, timeline, place, probe, dir, actionState = nil");
        CoreBindTest::TearDown();
    }

    // The probe of `node` with `action` after each of `frames` quarter-second frames.
    std::vector<std::string> track(const std::string& node, const std::string& action, int frames) {
        std::vector<std::string> out;
        for (int i = 0; i < frames; ++i) {
            testhooks::stepFrame(0.25f);
            out.push_back(eval("probe(" + node + ", " + action + ")"));
        }
        return out;
    }

    // A scratch folder that holds the timeline file the tests load.
    ScratchFolder folder{"clone"};
};

}  // namespace

TEST_F(ActionCloneTest, EveryActionAScriptMakesClonesToACopyThatDoesTheSameOnAnotherNode) {
    const struct {
        const char* name;
        const char* make;
    } cases[] = {
        {"call func", "cc.CallFunc:create(hit)"},
        {"delay", "cc.DelayTime:create(0.75)"},
        {"bezier by", "cc.BezierBy:create(1, {{x = 0, y = 40}, {x = 40, y = 40}, {x = 40, y = 0}})"},
        {"bezier to", "cc.BezierTo:create(1, {{x = 50, y = 80}, {x = 90, y = 80}, {x = 100, y = 30}})"},
        {"cardinal spline by",
         "cc.CardinalSplineBy:create(1, {{x = 0, y = 0}, {x = 30, y = 30}, {x = 60, y = 0}}, 0.2)"},
        {"catmull-rom by", "cc.CatmullRomBy:create(1, {{x = 0, y = 0}, {x = 20, y = 10}, {x = 40, y = 0}})"},
        {"catmull-rom to",
         "cc.CatmullRomTo:create(1, {{x = 10, y = 20}, {x = 40, y = 60}, {x = 80, y = 20}})"},
        {"orbit camera", "cc.OrbitCamera:create(1, 10, 10, 0, 90, 0, 45)"},
        {"orbit camera reversed", "cc.OrbitCamera:create(1, 10, 10, 0, 90, 0, 45):reverse()"},
        {"grid", "cc.FlipX3D:create(1)"},
        {"grid reversed", "cc.FlipX3D:create(1):reverse()"},
        {"timeline", "timeline()"},
        {"sequence",
         "cc.Sequence:create(cc.BezierBy:create(0.5, {{x = 0, y = 40}, {x = 40, y = 40}, {x = 40, y = 0}}), "
         "cc.CallFunc:create(hit), cc.DelayTime:create(0.25), cc.CallFunc:create(hit))"},
        {"one-action sequence", "cc.Sequence:create(cc.CallFunc:create(hit))"},
        {"spawn",
         "cc.Spawn:create(cc.CatmullRomBy:create(1, {{x = 0, y = 0}, {x = 20, y = 10}, {x = 40, y = 0}}), "
         "cc.Sequence:create(cc.DelayTime:create(0.5), cc.CallFunc:create(hit)))"},
        {"nested",
         "cc.Sequence:create(cc.Spawn:create(cc.CallFunc:create(hit), cc.FlipX3D:create(0.5)), "
         "cc.CallFunc:create(hit), cc.OrbitCamera:create(0.5, 1, 1, 0, 0, 0, 0))"},
    };
    // Eight quarter-second frames make two seconds, which is longer than every action listed, so
    // the last probe shows each action's end.
    constexpr int kFrames = 8;  // two seconds: every action above ends within them
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both are made in one chunk so the copy is taken before the original has run.
        run(std::string("original = ") + c.make + "; copy = original:clone()");
        // A clone that handed back the same userdata would pass a plain nil check, so identity is
        // tested too.
        ASSERT_EQ(eval("tostring(copy ~= nil and copy ~= original)"), "true");
        const std::string originalClass = eval("tolua.type(original)");
        lua_getglobal(L, "copy");
        Action* copy = nullptr;
        // Converting with the original's exact class fails if the copy was pushed as a base class.
        EXPECT_TRUE(luaToObject(L, -1, originalClass.c_str(), &copy) && copy)
            << "the copy is a " << eval("tolua.type(copy)") << ", not a " << originalClass;
        lua_pop(L, 1);
        // Kept past their end, for the probe and the later copy.
        Action* original = global<Action>("original", "cc.Action");
        ASSERT_NE(original, nullptr);
        // Both are retained so that after finishing they stay alive for the last probe and the
        // later clone; the releases at the end of the loop balance this.
        original->retain();
        if (copy) copy->retain();

        run("a, b, c = place(1), place(2), place(3)");
        run("a:runAction(original); b:runAction(copy)");
        // Taken before any frame, to prove below that the probe changes at all and the case does
        // not pass vacuously.
        const std::string before = eval("probe(a, original)");
        std::vector<std::string> fromA, fromB;
        for (int i = 0; i < kFrames; ++i) {
            testhooks::stepFrame(0.25f);
            fromA.push_back(eval("probe(a, original)"));
            fromB.push_back(eval("probe(b, copy)"));
        }
        EXPECT_NE(fromA.back(), before) << "the probe shows what the action does";
        // Nodes a and b carry different tags, so hit counts compare per node and one action
        // hitting the other's node would show up.
        EXPECT_EQ(fromB, fromA) << "a copy taken before the original ran";

        // Taken after the original ran to its end, a copy still starts afresh.
        run("again = original:clone(); c:runAction(again)");
        Action* again = global<Action>("again", "cc.Action");
        ASSERT_NE(again, nullptr);
        again->retain();
        // A copy taken after the original ran must repeat the original's whole track, starting
        // again from the beginning.
        EXPECT_EQ(track("c", "again", kFrames), fromA) << "a copy taken after the original ran";
        again->release();

        run("for _, n in ipairs({a, b, c}) do n:removeFromParent() end");
        // The hit table is reset so each case counts from zero.
        run("a, b, c, original, copy, again = nil; hits = {}");
        original->release();
        if (copy) copy->release();
        // Frees what this case autoreleased before the next case starts.
        testhooks::drainPool();
    }
    EXPECT_EQ(errorOf("cc.DelayTime:create(1):clone(1)"),
              "cc.Action:clone has wrong number of arguments: 1, was expecting 0\n");
    // The nil-receiver error names the generated binding function, not the method as the script
    // called it.
    EXPECT_EQ(errorOf("cc.Action.clone(cc.Node:create())"),
              "invalid 'self' in function 'lua_cocos2dx_Action_clone'");
}

TEST_F(ActionCloneTest, ACallFuncCopyHoldsItsFunctionByItsOwnReferenceReleasedWithIt) {
    const int before = referencedFunctions();
    // Reads the handler id the manager keeps for a CallFunc held in a global; the two ids are
    // compared instead of the function itself.
    auto handlerOf = [this](const char* global) {
        return ScriptHandlerMgr::getInstance()->getObjectHandler(
            this->global<CallFunc>(global, "cc.CallFunc"), ScriptHandlerMgr::HANDLER_CALLFUNC);
    };
    run(R"(
        calls = {}
        function note(node) calls[#calls + 1] = node:getTag() end
        original = cc.CallFunc:create(note)
        copy = original:clone()
        a, b = place(1), place(2)
    )");
    EXPECT_EQ(eval("tolua.type(copy)"), "cc.CallFunc");
    const int originalId = handlerOf("original"), copyId = handlerOf("copy");
    EXPECT_NE(copyId, 0);
    EXPECT_NE(copyId, originalId) << "a second reference of the same function";
    // Two references: one for the original and one made for the copy.
    EXPECT_EQ(referencedFunctions(), before + 2);

    // The original goes first: the copy keeps its function.
    run("b:runAction(copy); original = nil");
    // Only the copy is still held, by node b, so draining drops the original and its reference
    // alone.
    testhooks::drainPool();
    EXPECT_EQ(referencedFunctions(), before + 1);
    testhooks::stepFrame();
    // The copy ran the shared function on node b, tag 2.
    EXPECT_EQ(eval("table.concat(calls, ',')"), "2");
    run("copy = nil");
    // The finished copy is released by the frames that follow, and its reference must go with it.
    testhooks::runFrames(2);
    EXPECT_EQ(referencedFunctions(), before) << "the copy's reference goes with it";

    // The copy goes first: the original keeps its function.
    run(R"(
        original = cc.CallFunc:create(note)
        a:runAction(original)
        original:clone()
    )");
    // The clone's result is discarded at once, but both references exist until the pool is
    // drained.
    EXPECT_EQ(referencedFunctions(), before + 2);
    testhooks::drainPool();
    EXPECT_EQ(referencedFunctions(), before + 1);
    testhooks::stepFrame();
    // The original still runs on node a and adds tag 1 after the earlier 2.
    EXPECT_EQ(eval("table.concat(calls, ',')"), "2,1");
    run("original = nil; a:removeFromParent(); b:removeFromParent(); a, b, calls, note = nil");
    testhooks::runFrames(2);
    // Every reference made in the test has been released.
    EXPECT_EQ(referencedFunctions(), before);
}

// Action constructors from scripts: call-func actions with their extra value, sequences and spawns of mixed
// arguments, point-list actions and reverse.
#include "CoreBindFixture.h"

#include "cocos2d/ManualSupport.h"
#include "cocos2d/PointActions.h"

#include "2d/ActionCamera.h"
#include "2d/ActionGrid.h"
#include "2d/ActionInterval.h"
#include "math/PointArray.h"

#include <vector>

using namespace cocos2d;

namespace {

// A finite action held in a Lua global, or null.
FiniteTimeAction* actionIn(lua_State* L, const char* global) {
    // Starts null so a failed conversion cannot hand back a stale pointer.
    FiniteTimeAction* action = nullptr;
    lua_getglobal(L, global);
    // Forcing null on a failed conversion makes the result depend only on whether the global held
    // a finite action.
    if (!luaToObject(L, lua_gettop(L), "cc.FiniteTimeAction", &action)) action = nullptr;
    // Pops the global again so the stack is left as the caller had it.
    lua_pop(L, 1);
    return action;
}

// Tables held by integer keys of the registry: what registry references keep alive.
int registryTables(lua_State* L) {
    // Counts only number keys holding tables, which is what a registry reference to a table looks
    // like.
    int n = 0;
    lua_pushnil(L);
    while (lua_next(L, LUA_REGISTRYINDEX) != 0) {
        // The key is only type-checked, never converted, since turning it into a string in place
        // would break the lua_next walk.
        if (lua_type(L, -2) == LUA_TNUMBER && lua_istable(L, -1)) ++n;
        // Only the value is popped; the key must stay on the stack for the next lua_next call.
        lua_pop(L, 1);
    }
    return n;
}

}  // namespace

// The extra table is held by its own registry reference until the first run passes it, and after
// that the handler gets no data.
TEST_F(CoreBindTest, CallFuncPassesTheTargetAndTheExtraTableOnTheFirstRunOnly) {
    int tablesBefore = registryTables(L);
    run(R"(
        calls = {}
        action = cc.CallFunc:create(function(node, data)
            calls[#calls + 1] = node:getTag() .. ':' .. (data and data.word or 'none')
        end, {word = 'hi'})
        target = cc.Node:create()
        target:setTag(42)
        scene:addChild(target)
    )");
    FiniteTimeAction* action = actionIn(L, "action");
    ASSERT_NE(action, nullptr);
    // One more registry table while the action waits: the extra table held for the handler.
    EXPECT_EQ(registryTables(L), tablesBefore + 1);
    // Finishing its run would otherwise release the action, and the second runAction would use a
    // freed object; the release after the second run balances this.
    action->retain();  // kept for a second run
    run("target:runAction(action)");
    testhooks::runFrames(2);
    // Back to the earlier count after the first run, so the extra table's reference is dropped
    // once passed, which is why the second run logs "none".
    EXPECT_EQ(registryTables(L), tablesBefore);
    run("target:runAction(action)");
    testhooks::runFrames(2);
    action->release();
    // Tag 42 with "hi" from the first run, then tag 42 with "none" from the second.
    EXPECT_EQ(eval("table.concat(calls, ',')"), "42:hi,42:none");
    run("target:removeFromParent(); calls = nil; action = nil; target = nil");
}

// A number as the extra value is not passed: the handler sees a single argument, the node.
TEST_F(CoreBindTest, CallFuncPassesOnlyATableAsExtra) {
    run(R"(
        calls = {}
        local action = cc.CallFunc:create(function(...) calls[#calls + 1] = select('#', ...) end, 5)
        target = cc.Node:create()
        scene:addChild(target)
        target:runAction(action)
    )");
    testhooks::runFrames(2);
    EXPECT_EQ(eval("table.concat(calls, ',')"), "1");
    run("target:removeFromParent(); calls = nil; target = nil");
}

// The action is only held by a local, so draining the autorelease pool frees it, and with it both
// the function reference and the extra table's registry entry must go.
TEST_F(CoreBindTest, CallFuncThatNeverRunsReleasesItsHandlerAndExtra) {
    int before = referencedFunctions();
    int tablesBefore = registryTables(L);
    run("local a = cc.CallFunc:create(function() end, {})");
    EXPECT_EQ(referencedFunctions(), before + 1);
    testhooks::drainPool();
    EXPECT_EQ(referencedFunctions(), before);
    EXPECT_EQ(registryTables(L), tablesBefore);
}

TEST_F(CoreBindTest, CallFuncFromAStoppedLuaStateCallsNothing) {
    run("action = cc.CallFunc:create(function() called = true end, {})");
    FiniteTimeAction* action = actionIn(L, "action");
    ASSERT_NE(action, nullptr);
    // Kept alive across the restart, while the script's global is cleared before the old state
    // goes.
    action->retain();
    run("action = nil");
    // The function held by the action belongs to the state just closed, so running the action
    // afterwards must not reach any Lua state.
    restartLua();
    Node* target = Node::create();
    scene->addChild(target);
    target->runAction(action);
    action->release();
    testhooks::runFrames(2);
    // Read from the new state, where nothing has set `called`.
    EXPECT_EQ(eval("called"), "nil");
    target->removeFromParent();
}

// Both constructors skip nil, nodes, numbers and strings among their arguments or table entries
// instead of failing.
TEST_F(CoreBindTest, SequenceAndSpawnSkipWhatIsNoFiniteAction) {
    run(R"(
        a1 = cc.DelayTime:create(1)
        a2 = cc.DelayTime:create(2)
        seqArgs = cc.Sequence:create(a1, nil, a2, cc.Node:create(), 7, 'x')
        seqTable = cc.Sequence:create({a1, cc.Node:create(), a2})
        spawn = cc.Spawn:create(a1, nil, a2, scene)
        none = cc.Sequence:create(cc.Node:create(), 3)
    )");
    ASSERT_NE(actionIn(L, "seqArgs"), nullptr);
    ASSERT_NE(actionIn(L, "seqTable"), nullptr);
    ASSERT_NE(actionIn(L, "spawn"), nullptr);
    // Sequence durations add up (1 + 2 = 3) while a spawn lasts as long as its longest part (2).
    EXPECT_FLOAT_EQ(actionIn(L, "seqArgs")->getDuration(), 3.0f);
    EXPECT_FLOAT_EQ(actionIn(L, "seqTable")->getDuration(), 3.0f);
    EXPECT_FLOAT_EQ(actionIn(L, "spawn")->getDuration(), 2.0f);
    EXPECT_EQ(eval("tolua.type(seqArgs) .. ' ' .. tolua.type(spawn)"), "cc.Sequence cc.Spawn");
    // With no finite action among its arguments the constructor gives nil.
    EXPECT_EQ(eval("none"), "nil");
    run("a1, a2, seqArgs, seqTable, spawn, none = nil");
}

namespace {

// Filled by the recording factories; only the point list is cleared in SetUp, so duration and
// tension keep the values of the last call.
std::vector<Vec2> g_points;
float g_duration = 0;
float g_tension = 0;

// Stands in for the engine factory: it notes what the binding decoded and returns a plain delay of
// the same duration so the binding still has an action to push.
FiniteTimeAction* recordBezier(float duration, const ccBezierConfig& config) {
    g_duration = duration;
    // Only the two control points and the end position exist in the config, so at most three
    // points can be recorded.
    g_points = {config.controlPoint_1, config.controlPoint_2, config.endPosition};
    return DelayTime::create(duration);
}

FiniteTimeAction* recordSpline(float duration, PointArray* points, float tension) {
    g_duration = duration;
    g_tension = tension;
    // Copies the control points out of the array, so the record does not depend on the array
    // outliving the call.
    g_points = points->getControlPoints();
    return DelayTime::create(duration);
}

// The name string is what argument errors quote and the class string is what the result is pushed
// as.
int testBezierCreate(lua_State* L) {
    return manual::createBezierAction(L, "cc.BezierBy:create", "cc.BezierBy", recordBezier);
}

// The true form expects three arguments with the tension last, and the false form two, as the
// error texts in the spline test show.
int testCardinalCreate(lua_State* L) {
    return manual::createSplineAction(L, "cc.CardinalSplineBy:create", "cc.CardinalSplineBy", true,
                                      recordSpline);
}

int testCatmullCreate(lua_State* L) {
    return manual::createSplineAction(L, "cc.CatmullRomBy:create", "cc.CatmullRomBy", false, recordSpline);
}

// The point-list constructors, fed by factories that record what the engine would get.
class PointActionTest : public CoreBindTest {
protected:
    // Each class's create is replaced by the recording version after the base fixture has
    // installed the real bindings.
    void SetUp() override {
        CoreBindTest::SetUp();
        const luaL_Reg bezier[] = {{"create", testBezierCreate}, {nullptr, nullptr}};
        const luaL_Reg cardinal[] = {{"create", testCardinalCreate}, {nullptr, nullptr}};
        const luaL_Reg catmull[] = {{"create", testCatmullCreate}, {nullptr, nullptr}};
        manual::addMethods(L, "cc.BezierBy", bezier);
        manual::addMethods(L, "cc.CardinalSplineBy", cardinal);
        manual::addMethods(L, "cc.CatmullRomBy", catmull);
        // Cleared so the too-few-points test can tell that the factory was never reached.
        g_points.clear();
    }
};

}  // namespace

// Four points are given and only the first three reach the factory, in order.
TEST_F(PointActionTest, BezierTakesTheFirstThreePoints) {
    EXPECT_EQ(eval("tolua.type(cc.BezierBy:create(2, {{x=1,y=2},{x=3,y=4},{x=5,y=6},{x=7,y=8}}))"),
              "cc.BezierBy");
    ASSERT_EQ(g_points.size(), 3u);
    EXPECT_FLOAT_EQ(g_duration, 2.0f);
    EXPECT_FLOAT_EQ(g_points[0].x, 1.0f);
    EXPECT_FLOAT_EQ(g_points[1].y, 4.0f);
    EXPECT_FLOAT_EQ(g_points[2].x, 5.0f);
}

TEST_F(PointActionTest, BezierWithTooFewPointsGivesNothing) {
    // Two points or a non-table point list give zero results, not nil and not an error, and never
    // call the factory.
    EXPECT_EQ(eval("select('#', cc.BezierBy:create(2, {{x=1,y=2},{x=3,y=4}}))"), "0");
    EXPECT_EQ(eval("select('#', cc.BezierBy:create(2, 'points'))"), "0");
    EXPECT_TRUE(g_points.empty());
}

TEST_F(PointActionTest, SplinesTakeEveryPointAndTheTension) {
    // All three points are passed on, and the tension 0.5 comes through as the third argument.
    EXPECT_EQ(eval("tolua.type(cc.CardinalSplineBy:create(1, {{x=1,y=1},{x=2,y=2},{x=3,y=3}}, 0.5))"),
              "cc.CardinalSplineBy");
    EXPECT_EQ(g_points.size(), 3u);
    EXPECT_FLOAT_EQ(g_tension, 0.5f);
    EXPECT_EQ(errorOf("cc.CatmullRomBy:create(1, {})"),
              "cc.CatmullRomBy:create has wrong number of arguments: 2, was expecting 2\n");
    // An empty point list with the tension missing is refused with an argument-count error instead
    // of reaching the factory.
    EXPECT_EQ(errorOf("cc.CardinalSplineBy:create(1, {})"),
              "cc.CardinalSplineBy:create has wrong number of arguments: 2, was expecting 3\n");
}

namespace {

// A grid effect that notes each time it is shown at; its copies note into the same list.
class GridProbe : public GridAction {
public:
    // Returned autoreleased with a 2 by 2 grid; a caller that keeps it past the pool drain has to
    // retain it.
    static GridProbe* create(float duration, std::vector<float>* times) {
        auto* probe = new GridProbe(times);
        probe->initWithDuration(duration, Size(2, 2));
        probe->autorelease();
        return probe;
    }
    // Records each normalized time it is shown at instead of drawing anything.
    void update(float time) override { _times->push_back(time); }
    // The copy shares the same time list, so updates of a reversed or cloned probe land in the
    // vector the test reads.
    GridProbe* clone() const override { return create(_duration, _times); }

private:
    explicit GridProbe(std::vector<float>* times) : _times(times) {}
    // Not owned: the vector must outlive every probe and copy that writes into it.
    std::vector<float>* _times;
};

}  // namespace

TEST_F(CoreBindTest, ReverseIsANewActionOfTheBindingsClassThatRunsBackwards) {
    std::vector<float> times;
    // Pushed under the base grid class, so reverse is reached through the binding of that class.
    manual::pushObject(L, GridProbe::create(2, &times), "cc.GridAction");
    lua_setglobal(L, "grid");
    run(R"(
        back = grid:reverse()
        again = back:reverse()
        target = cc.Node:create()
        scene:addChild(target)
        target:runAction(back)
    )");
    EXPECT_EQ(eval("tolua.type(back) .. ',' .. tostring(back ~= grid) .. ',' .. back:getDuration()"),
              "cc.GridAction,true,2");
    EXPECT_EQ(eval("tostring(again ~= back and again ~= grid)"), "true");
    EXPECT_EQ(errorOf("grid:reverse(1)"),
              "cc.GridAction:reverse has wrong number of arguments: 1, was expecting 0 \n");
    // Three one-second frames of a two-second reversed probe: the first starts it and shows 1, the
    // next at half time shows 0.5, the last at the end shows 0.
    testhooks::runFrames(3, 1.0f);
    EXPECT_EQ(times, (std::vector<float>{1.0f, 0.5f, 0.0f})) << "shown from the end to the start";

    // An orbit run backwards starts where the original ends: 20 from the centre, back to 10.
    run(R"(
        orbit = cc.OrbitCamera:create(1, 10, 10, 0, 90, 0, 0)
        back = orbit:reverse()
    )");
    EXPECT_EQ(eval("tolua.type(back) .. ',' .. tostring(back ~= orbit) .. ',' .. back:getDuration()"),
              "cc.ActionCamera,true,1");
    run("target:runAction(back)");
    // The reversed camera is pushed as the base camera class, so the cast recovers the orbit to
    // read its radius.
    auto* camera = dynamic_cast<OrbitCamera*>(global<ActionCamera>("back", "cc.ActionCamera"));
    ASSERT_NE(camera, nullptr);
    float radius = 0;
    // The first half-second frame only starts the action, so the radius is the reverse's start, 10
    // plus 10.
    testhooks::runFrames(1, 0.5f);
    camera->sphericalRadius(&radius, nullptr, nullptr);
    EXPECT_NEAR(radius, 20.0f, 1e-3f);
    // Half the one-second duration later the radius is halfway back: 20 minus 10 times 0.5 gives
    // 15.
    testhooks::runFrames(1, 0.5f);
    camera->sphericalRadius(&radius, nullptr, nullptr);
    EXPECT_NEAR(radius, 15.0f, 1e-3f);
    run("target:removeFromParent(); grid, back, again, target, orbit = nil");
}

TEST_F(CoreBindTest, ActionsTellTheirDurationAndAFlipTurnsHalfWayRound) {
    run(R"(
        flip = cc.FlipX3D:create(2)
        both = cc.Sequence:create(cc.DelayTime:create(1.5), flip)
        target = cc.Node:create()
        scene:addChild(target)
        target:runAction(flip)
    )");
    // The sequence lasts 1.5 plus the flip's 2, giving 3.5.
    EXPECT_EQ(eval("tolua.type(flip) .. ',' .. flip:getDuration() .. ',' .. both:getDuration()"),
              "cc.FlipX3D,2,3.5");
    // Two one-second frames: the first starts the flip, the second reaches half of its two
    // seconds, where the angle is 90.
    testhooks::runFrames(2, 1.0f);
    auto* flip = global<FlipX3D>("flip", "cc.FlipX3D");
    ASSERT_NE(flip, nullptr);
    EXPECT_FLOAT_EQ(flip->getAngle(), 90.0f);
    // The error names the base class that declares getDuration, not the flip's own class.
    EXPECT_EQ(errorOf("flip:getDuration(1)"),
              "cc.Action:getDuration has wrong number of arguments: 1, was expecting 0\n");
    EXPECT_EQ(errorOf("cc.FlipX3D:create()"),
              "cc.FlipX3D:create has wrong number of arguments: 0, was expecting 1\n");
    run("target:removeFromParent(); flip, both, target = nil");
}

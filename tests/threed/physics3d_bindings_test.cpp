// The 3D physics functions from scripts: bodies from description tables and driven by velocities, forces and
// impulses, shapes from Lua tables with their count checks, ray casts and sweeps with their result tables,
// collision callbacks with their point lists, the release of callback functions with their objects, and the
// worlds scripts give scenes.
#include "ThreeDFixture.h"

#include "physics3d/Physics3DRigidBody.h"
#include "physics3d/Physics3DShape.h"
#include "physics3d/Physics3DWorld.h"

#include <initializer_list>

using namespace cocos2d;

namespace {

// Each test gets a fresh world attached to the scene and published to Lua as the global world, the
// box model's path as BOX, and two Lua helpers, at and body, that the tests below rely on.
class Physics3DBindTest : public threed::BindTest {
protected:
    // The base SetUp must run first because it supplies L and scene; the world is attached to the
    // scene before any body is added, so bodies made with the body helper move whenever the
    // scene's frames step.
    void SetUp() override {
        threed::BindTest::SetUp();
        Physics3DWorldDes des;
        Physics3DWorld* world = Physics3DWorld::create(&des);
        scene->setPhysics3DWorld(world);
        setGlobal("world", world, "cc.Physics3DWorld");
        lua_pushstring(L, threed::fixture("box.obj").c_str());
        lua_setglobal(L, "BOX");
        // at returns a 16-entry matrix with ones at 1, 6, 11 and 16, the identity diagonal, and x,
        // y, z in entries 13 to 15. So at(0, 5, 0) places a body at height 5, and a later read of
        // getWorldTransform()[14] gives its y. body builds a rigid body from such a table and adds
        // it to world in one step.
        run(R"(
            function at(x, y, z)
                local m = {} for i = 1, 16 do m[i] = 0 end
                m[1], m[6], m[11], m[16] = 1, 1, 1, 1
                m[13], m[14], m[15] = x, y, z
                return m
            end
            function body(shape, mass, x, y, z)
                local b = cc.Physics3DRigidBody:create({shape = shape, mass = mass, originalTransform = at(x, y, z)})
                world:addPhysics3DObject(b)
                return b
            end
        )");
    }
    // Every global a test may leave behind is set to nil, and a full collection runs so the
    // userdata they held are gone before the base fixture tears down. Globals not listed here are
    // cleared by the tests themselves.
    void TearDown() override {
        run("world, at, body, ground, ball, other, b, s, reports, hit, res, sprite = nil");
        lua_gc(L, LUA_GCCOLLECT, 0);
        threed::BindTest::TearDown();
    }
};

TEST_F(Physics3DBindTest, AnEmptyDescriptionMakesAStaticBodyWithoutShape) {
    run("b = cc.Physics3DRigidBody:create({})");
    EXPECT_EQ(eval("tolua.type(b)"), "cc.Physics3DRigidBody");
    EXPECT_EQ(eval("b:getMass()"), "0");
    EXPECT_EQ(eval("b:getShape()"), "nil");
    // The sixteen values are the identity matrix, so a body made without originalTransform sits at
    // the origin.
    EXPECT_EQ(eval("table.concat(b:getWorldTransform(), ',')"), "1,0,0,0,0,1,0,0,0,0,1,0,0,0,0,1");
    run("b = cc.Physics3DRigidBody:create({mass = 0 / 0, shape = cc.Physics3DShape:createSphere(1)})");
    EXPECT_EQ(eval("b"), "nil");  // a mass that is not a number makes no body
    // Each row must raise exactly this message; the trailing newline and space differ from binding
    // to binding and are part of the expected text.
    struct Case {
        const char* code;
        const char* error;
    } cases[] = {
        {"cc.Physics3DRigidBody:create(5)",
         "invalid arguments in function 'lua_cocos2dx_physics3d_Physics3DRigidBody_create'"},
        {"cc.Physics3DRigidBody:create()",
         "cc.Physics3DRigidBody:create has wrong number of arguments: 0, was expecting 1\n "},
        {"cc.Physics3DComponent:create(b, {}, {}, {})",
         "cc.Physics3DComponent:create has wrong number of arguments: 4, was expecting 0"},
        {"cc.Physics3DComponent:create('body')",
         "cc.Physics3DComponent:create has wrong number of arguments: 1, was expecting 0"},
        {"cc.PhysicsSprite3D:create(BOX, 'desc')",
         "invalid arguments in function 'lua_cocos2dx_physics3d_PhysicsSprite3D_create'"},
        {"cc.PhysicsSprite3D:create(BOX)",
         "cc.PhysicsSprite3D:create has wrong number of arguments: 1, was expecting 2\n "},
        {"world:rayCast({}, 'end', {})",
         "invalid arguments in function 'lua_cocos2dx_physics3d_Physics3DWorld_rayCast'"},
        {"world:rayCast({}, {})",
         "cc.Physics3DWorld:rayCast has wrong number of arguments: 2, was expecting 3 \n"},
    };
    // Streaming c.code names the failing row in the report.
    for (const auto& c : cases)
        EXPECT_EQ(errorOf(c.code), c.error) << c.code;
    // A component takes either a body and a table with x, y and z, or nothing at all; the four-
    // and one-argument forms above fail with a count message.
    run("b = cc.Physics3DRigidBody:create({}) c = cc.Physics3DComponent:create(b, {x = 0, y = 1, z = 0})");
    EXPECT_EQ(eval("tolua.type(c)"), "cc.Physics3DComponent");
    EXPECT_EQ(eval("tolua.type(cc.Physics3DComponent:create())"), "cc.Physics3DComponent");
    // c is not in the TearDown list, so it is cleared here.
    run("c = nil");
}

// The ground slab is 1 high and centred at y -0.5, so its top is at y 0; the sphere of radius 1
// centred at y 5 has its top at 6. A ray from y 10 down to -10 therefore meets the sphere first,
// at y 6 with an upward normal. A third argument that is not a table still yields the hit and a
// filled result table.
TEST_F(Physics3DBindTest, RayCastReturnsWhetherItHitAndTheFilledTable) {
    run(R"(
        ground = body(cc.Physics3DShape:createBox({x = 40, y = 1, z = 40}), 0, 0, -0.5, 0)
        ball = body(cc.Physics3DShape:createSphere(1), 0, 0, 5, 0)
        hit, res = world:rayCast({x = 0, y = 10, z = 0}, {x = 0, y = -10, z = 0}, 'not a table')
    )");
    EXPECT_EQ(eval("hit"), "true");
    EXPECT_EQ(eval("res.hitObj == ball"), "true");
    EXPECT_EQ(eval("string.format('%.3f', res.hitPosition.y)"), "6.000");
    EXPECT_EQ(eval("string.format('%.3f', res.hitNormal.y)"), "1.000");
    // At x 50 the ray passes outside the ground, which is 40 wide and spans x -20 to 20, so it
    // misses. The hitNormal passed in comes back unchanged, the position reads 0 and hitObj is
    // nil.
    run("hit, res = world:rayCast({x = 50, y = 10, z = 0}, {x = 50, y = -10, z = 0}, {hitNormal = {x = 0, y "
        "= 0, z = 7}})");
    EXPECT_EQ(eval("hit"), "false");
    EXPECT_EQ(eval("res.hitNormal.z .. ',' .. res.hitPosition.y .. ',' .. tostring(res.hitObj)"), "7,0,nil");
    // A physics sprite made from a model path and a description exposes its body as a
    // cc.Physics3DRigidBody.
    run("sprite = cc.PhysicsSprite3D:create(BOX, {mass = 1, shape = cc.Physics3DShape:createSphere(1)})");
    EXPECT_EQ(eval("tolua.type(sprite:getPhysicsObj())"), "cc.Physics3DRigidBody");
}

// The probe, a sphere of radius 0.5 swept from y 10 to -10, first meets the radius-1 ball, whose
// top is at y 6. The result gives that point with an upward normal, and the fourth argument may be
// nil or a table.
TEST_F(Physics3DBindTest, SweepsFindTheFirstBodyAConvexShapeMeets) {
    run(R"(
        ground = body(cc.Physics3DShape:createBox({x = 40, y = 1, z = 40}), 0, 0, -0.5, 0)
        ball = body(cc.Physics3DShape:createSphere(1), 0, 0, 5, 0)
        probe = cc.Physics3DShape:createSphere(0.5)
        hit, res = world:sweepShape(probe, at(0, 10, 0), at(0, -10, 0), nil)
    )");
    EXPECT_EQ(eval("hit"), "true");
    EXPECT_EQ(eval("res.hitObj == ball"), "true");
    EXPECT_EQ(eval("string.format('%.2f,%.2f', res.hitPosition.y, res.hitNormal.y)"), "6.00,1.00");
    // At x 3 the probe reaches no further than x 2.5, so it clears the ball, which spans x -1 to
    // 1, and lands on the ground's top at y 0.
    run("hit, res = world:sweepShape(probe, at(3, 10, 0), at(3, -10, 0), {})");
    EXPECT_EQ(eval("res.hitObj == ground and string.format('%.2f', res.hitPosition.y)"), "0.00");
    // Beside everything; a mesh is no shape to sweep.
    run(R"(
        corners = {{x = 0, y = 0, z = 0}, {x = 1, y = 0, z = 0}, {x = 0, y = 0, z = 1}}
        missed = world:sweepShape(probe, at(50, 10, 0), at(50, -10, 0), {})
        meshHit = world:sweepShape(cc.Physics3DShape:createMesh(corners, 1), at(0, 10, 0), at(0, -10, 0), {})
    )");
    // missed and meshHit keep only the first return value, so these check the hit flag alone.
    EXPECT_EQ(eval("missed"), "false");
    EXPECT_EQ(eval("meshHit"), "false");
    const char* invalid = "invalid arguments in function 'lua_cocos2dx_physics3d_Physics3DWorld_sweepShape'";
    // A nil shape or a string transform is refused with the generic message; leaving out the
    // fourth argument gives the count message instead.
    EXPECT_EQ(errorOf("world:sweepShape(nil, at(0, 1, 0), at(0, 0, 0), {})"), invalid);
    EXPECT_EQ(errorOf("world:sweepShape(probe, 'start', at(0, 0, 0), {})"), invalid);
    EXPECT_EQ(errorOf("world:sweepShape(probe, at(0, 1, 0), at(0, 0, 0))"),
              "cc.Physics3DWorld:sweepShape has wrong number of arguments: 3, was expecting 4 \n");
    // These globals are not in the TearDown list.
    run("probe, corners, missed, meshHit = nil");
}

// Each row gives one body of mass 2 (a sphere of radius 1, weightless world) a push and the velocities
// expected after one frame.
TEST_F(Physics3DBindTest, ScriptsDriveBodiesByVelocitiesImpulsesForcesAndTorques) {
    // linear formats the body's linear velocity to two places. spin reduces the y part of the
    // angular velocity to 'still' when it is below 1e-3 and otherwise names its sign, positive
    // being 'anticlockwise'.
    run(R"(
        world:setGravity({x = 0, y = 0, z = 0})
        function linear()
            local v = b:getLinearVelocity()
            return string.format('%.2f,%.2f,%.2f', v.x, v.y, v.z)
        end
        function spin()
            local w = b:getAngularVelocity().y
            return math.abs(w) < 1e-3 and 'still' or (w > 0 and 'anticlockwise' or 'clockwise')
        end
    )");
    // Worked rows: an impulse of 4 on mass 2 gives 4 / 2 = 2 m/s, and 120 N for one 1/60 s frame
    // gives 120 / 60 / 2 = 1 m/s. The off-centre impulse (0, 0, 2) at (1, 0, 0) has torque (1, 0,
    // 0) × (0, 0, 2) = (0, -2, 0), negative about y, so clockwise. The force at (-1, 0, 0) gives
    // (0, 120, 0), so anticlockwise.
    struct Case {
        const char* push;
        const char* linear;   // x, y, z after the frame
        const char* angular;  // whether it spins about y, and which way
    } cases[] = {
        {"b:setLinearVelocity({x = 1, y = 0, z = 0})", "1.00,0.00,0.00", "still"},
        {"b:applyCentralImpulse({x = 0, y = 4, z = 0})", "0.00,2.00,0.00", "still"},
        {"b:applyCentralForce({x = 0, y = 0, z = 120})", "0.00,0.00,1.00", "still"},  // 120 N for 1/60 s
        // Off-centre pushes also spin the body.
        {"b:applyImpulse({x = 0, y = 0, z = 2}, {x = 1, y = 0, z = 0})", "0.00,0.00,1.00", "clockwise"},
        {"b:applyForce({x = 0, y = 0, z = 120}, {x = -1, y = 0, z = 0})", "0.00,0.00,1.00", "anticlockwise"},
        {"b:setAngularVelocity({x = 0, y = 3, z = 0})", "0.00,0.00,0.00", "anticlockwise"},
        {"b:applyTorqueImpulse({x = 0, y = -1, z = 0})", "0.00,0.00,0.00", "clockwise"},
        {"b:applyTorque({x = 0, y = 60, z = 0})", "0.00,0.00,0.00", "anticlockwise"},
        // Numbers that are not finite are refused before Bullet sees them.
        {"b:setLinearVelocity({x = 0 / 0, y = 0, z = 0}) b:applyCentralImpulse({x = 1 / 0, y = 0, z = 0})",
         "0.00,0.00,0.00", "still"},
    };
    // Each row uses a fresh body at the origin and removes it afterwards, so no two rows' spheres
    // share the world or overlap.
    for (const auto& c : cases) {
        run("b = body(cc.Physics3DShape:createSphere(1), 2, 0, 0, 0)");
        run(c.push);
        // One frame; the force and torque rows assume it lasts 1/60 s.
        testhooks::stepFrame();
        EXPECT_EQ(eval("linear()"), c.linear) << c.push;
        EXPECT_EQ(eval("spin()"), c.angular) << c.push;
        run("world:removePhysics3DObject(b)");
    }
    // In the weightless world the velocity stays at 6 m/s, so the height grows by 0.1 each 1/60 s
    // frame. Entry 14 of the transform is the y translation that at writes.
    run("b = body(cc.Physics3DShape:createSphere(1), 2, 0, 0, 0) b:setLinearVelocity({x = 0, y = 6, z = 0})");
    testhooks::runFrames(30);
    EXPECT_EQ(eval("string.format('%.2f', b:getWorldTransform()[14])"), "3.00");  // half a second at 6 m/s

    // A string where a vector table belongs is refused with the generic message naming the
    // binding.
    const char* invalid =
        "invalid arguments in function 'lua_cocos2dx_physics3d_Physics3DRigidBody_setLinearVelocity'";
    EXPECT_EQ(errorOf("b:setLinearVelocity('fast')"), invalid);
    EXPECT_EQ(errorOf("b:applyForce({x = 1, y = 0, z = 0})"),
              "cc.Physics3DRigidBody:applyForce has wrong number of arguments: 1, was expecting 2\n");
    // Passing the world as self to a rigid-body method is caught as an invalid self rather than
    // read as a body.
    EXPECT_EQ(errorOf("cc.Physics3DRigidBody.getAngularVelocity(world)"),
              "invalid 'self' in function 'lua_cocos2dx_physics3d_Physics3DRigidBody_getAngularVelocity'");
    // The helper functions are globals outside the TearDown list.
    run("linear, spin = nil");
}

TEST_F(Physics3DBindTest, ShapesFromTablesAreCheckedAgainstTheirCounts) {
    // Each corner's x is i % 2 and its z is floor(i / 3). Six corners make two triangles of three,
    // so createMesh(corners, 2) succeeds.
    run("corners = {} for i = 1, 6 do corners[i] = {x = i % 2, y = 0, z = math.floor(i / 3)} end");
    EXPECT_EQ(eval("cc.Physics3DShape:createMesh(corners, 2):getShapeType()"), "6");
    const char* meshError =
        "invalid arguments in function 'lua_cocos2dx_physics3d_Physics3DShape_createMesh'";
    const char* fieldError =
        "invalid arguments in function 'lua_cocos2dx_physics3d_Physics3DShape_createHeightfield'";
    // A heightfield of 65536 by 65536 would need 2^32 heights against the four given. A negative
    // width and a non-number height are refused as well.
    struct Case {
        const char* code;
        const char* error;
    } cases[] = {
        {"cc.Physics3DShape:createMesh(corners, 3)", meshError},  // nine corners needed, six given
        {"cc.Physics3DShape:createMesh(corners, 0)", meshError},
        {"cc.Physics3DShape:createMesh(corners, -2)", meshError},
        {"cc.Physics3DShape:createMesh(corners)",
         "cc.Physics3DShape:createMesh has wrong number of arguments: 1, was expecting 2\n "},
        {"cc.Physics3DShape:createHeightfield(2, 2, {0, 1, 'x', 2}, 1, 0, 2, true, false)", fieldError},
        {"cc.Physics3DShape:createHeightfield(65536, 65536, {0, 1, 2, 3}, 1, 0, 2, true, false)", fieldError},
        {"cc.Physics3DShape:createHeightfield(-2, 2, {0, 1, 2, 3}, 1, 0, 2, true, false)", fieldError},
        {"cc.Physics3DShape:createHeightfield(2, 2, {0, 1, 2, 3}, 1, 0, 2, true)",
         "cc.Physics3DShape:createHeightfield has wrong number of arguments: 7, was expecting 8\n "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(errorOf(c.code), c.error) << c.code;
    // An optional ninth argument is accepted.
    EXPECT_EQ(eval("cc.Physics3DShape:createHeightfield(2, 2, {0, 1, 2, 3}, 1, 0, 3, true, false, "
                   "true):getShapeType()"),
              "7");
    // A NaN height makes no shape and returns nil, where the non-number entry above raises an
    // error.
    EXPECT_EQ(eval("cc.Physics3DShape:createHeightfield(2, 2, {0, 1, 0 / 0, 3}, 1, 0, 3, true, false)"),
              "nil");

    // The entry that is not a pair is skipped; the pair whose shape does not convert keeps the sphere before
    // it; a pair without shape (nil) adds no child.
    run(R"(
        s = cc.Physics3DShape:createCompoundShape({{cc.Physics3DShape:createSphere(1), at(0, 0, 0)}, 'skip',
                                                   {'not a shape', at(0, 3, 0)}, {nil, at(0, 9, 0)}})
    )");
    // Two children and a top at y 4 = 3 + the sphere's radius 1 show that the second child is the
    // sphere repeated at the placement at(0, 3, 0).
    Physics3DShape* compound = global<Physics3DShape>("s", "cc.Physics3DShape");
    ASSERT_NE(compound, nullptr);
    EXPECT_EQ(compound->getChildCount(), 2);
    EXPECT_NEAR(compound->getAABB()._max.y, 4.0f, 0.1f);
    // An argument that is not a table gives an empty compound rather than an error.
    run("s = cc.Physics3DShape:createCompoundShape('none')");
    compound = global<Physics3DShape>("s", "cc.Physics3DShape");
    ASSERT_NE(compound, nullptr);
    EXPECT_EQ(compound->getChildCount(), 0);
    run("corners = nil");
}

// The ball of radius 0.5 starts at y 1 and falls onto the ground's top at y 0. The callback keeps
// every report, and the wait ends at the first one carrying a point list, since a report can come
// without one.
TEST_F(Physics3DBindTest, CollisionCallbacksGetBothObjectsAndTheirPoints) {
    run(R"(
        reports = {}
        ground = body(cc.Physics3DShape:createBox({x = 40, y = 1, z = 40}), 0, 0, -0.5, 0)
        ball = body(cc.Physics3DShape:createSphere(0.5), 1, 0, 1, 0)
        ball:setCollisionCallback(function(c) reports[#reports + 1] = c end)
    )");
    ASSERT_TRUE(testhooks::runUntil(
        [&] { return eval("#reports > 0 and reports[#reports].collisionPointList ~= nil") == "true"; }));
    // Either object may be A, so the pair is checked both ways. The point's B values are taken as
    // absolute values because the contact lies on y 0 whichever of the two is B.
    run("local c = reports[#reports] pair = (c.objA == ball and c.objB == ground) or (c.objA == ground and "
        "c.objB == ball)"
        " point = c.collisionPointList[1]");
    EXPECT_EQ(eval("pair"), "true");
    EXPECT_EQ(eval("string.format('%.1f,%.1f', math.abs(point.worldPositionOnB.y), "
                   "math.abs(point.worldNormalOnB.y))"),
              "0.0,1.0");
    EXPECT_EQ(eval("point.localPositionOnA ~= nil and point.worldPositionOnA ~= nil and "
                   "point.localPositionOnB ~= nil"),
              "true");
    run("pair, point = nil");
}

// The spheres are centred at (0, 0, 0) and (1.9, 1.9, 0), 1.9 × √2 ≈ 2.69 apart, more than the 2
// their radii need to touch. Their boxes, each reaching 1 from its centre, still overlap between
// 0.9 and 1 on x and y. With gravity off both stay put, and a report must come within 30 frames.
TEST_F(Physics3DBindTest, OverlappingBoundsWithoutContactGiveNoPointList) {
    // The spheres' boxes overlap at a corner, the spheres themselves do not touch.
    run(R"(
        reports = {}
        world:setGravity({x = 0, y = 0, z = 0})
        ball = body(cc.Physics3DShape:createSphere(1), 1, 0, 0, 0)
        other = body(cc.Physics3DShape:createSphere(1), 0, 1.9, 1.9, 0)
        ball:setCollisionCallback(function(c) reports[#reports + 1] = c end)
    )");
    ASSERT_TRUE(testhooks::runUntil([&] { return eval("#reports") != "0"; }, 30));
    // The report names the other object but carries no point list.
    EXPECT_EQ(eval("reports[1].objB ~= nil and reports[1].collisionPointList"), "nil");
}

// referencedFunctions counts the Lua functions held by the bindings. Setting the callback twice
// raises it by two, so the replaced function stays referenced until the body itself goes.
TEST_F(Physics3DBindTest, CallbackFunctionsGoWithTheirObject) {
    int before = referencedFunctions();
    run(R"(
        b = cc.Physics3DRigidBody:create({})
        b:setCollisionCallback(function() end)
        b:setCollisionCallback(function() end)
    )");
    EXPECT_EQ(referencedFunctions(), before + 2);
    EXPECT_EQ(errorOf("b:setCollisionCallback()"),
              "cc.Physics3DObject:setCollisionCallback has wrong number of arguments: 0, was expecting 1 \n");
    run("b = nil");
    // Both steps are needed before the count drops back: the collection frees the Lua userdata,
    // and drainPool releases what the autorelease pool still holds.
    lua_gc(L, LUA_GCCOLLECT, 0);
    testhooks::drainPool();
    EXPECT_EQ(referencedFunctions(), before);
}

}  // namespace

namespace {

// Worlds reached from scripts alone: the running scene takes one in place, a scene made with physics has its
// own, and each steps only while its scene is the running one.
using SceneWorldTest = threed::BindTest;

// scene:initWithPhysics gives the running scene its own world, and cc.Scene:createWithPhysics
// makes a second scene with another world. Each world holds one falling sphere of mass 1 and
// radius 0.5 under default gravity.
TEST_F(SceneWorldTest, ScenesScriptsGiveWorldsStepThemOnlyWhileTheyRun) {
    run(R"(
        function falling(world)
            local b = cc.Physics3DRigidBody:create({mass = 1, shape = cc.Physics3DShape:createSphere(0.5)})
            world:addPhysics3DObject(b)
            return b
        end
        scene:initWithPhysics()
        here = falling(scene:getPhysics3DWorld())
        other = cc.Scene:createWithPhysics()
        there = falling(other:getPhysics3DWorld())
    )");
    EXPECT_EQ(eval("tolua.type(scene:getPhysics3DWorld())"), "cc.Physics3DWorld");
    EXPECT_EQ(eval("other:getPhysics3DWorld() ~= scene:getPhysics3DWorld()"), "true");
    // Lua holds no reference: the test keeps both scenes, and the bodies, for their whole life.
    auto* here = global<Physics3DRigidBody>("here", "cc.Physics3DRigidBody");
    auto* there = global<Physics3DRigidBody>("there", "cc.Physics3DRigidBody");
    Scene* other = global<Scene>("other", "cc.Scene");
    ASSERT_TRUE(here && there && other);
    Scene* first = scene;
    // Retained here and released at the end, so clearing the Lua globals and collecting cannot
    // destroy them mid-test.
    for (Ref* kept : std::initializer_list<Ref*>{here, there, other, first})
        kept->retain();
    auto height = [](Physics3DRigidBody* body) { return body->getWorldTransform().getTranslation().y; };

    // Ten frames are about 1/6 s, in which a fall at 9.8 m/s² covers about 0.136. So the running
    // scene's body drops past -0.1, while the other scene's body has not moved.
    testhooks::runFrames(10);
    EXPECT_LT(height(here), -0.1f);
    EXPECT_EQ(height(there), 0.0f);
    // The height is read after the frame that makes the switch, so only the frames after it count;
    // from then on only the other scene's world steps.
    run("cc.Director:getInstance():replaceScene(other)");
    testhooks::stepFrame();
    const float left = height(here);
    testhooks::runFrames(10);
    EXPECT_EQ(height(here), left);
    EXPECT_LT(height(there), -0.1f);

    // The globals go first and the collection runs before the release, so the retains are still in
    // force while Lua lets go.
    run("here, there, other, falling = nil");
    lua_gc(L, LUA_GCCOLLECT, 0);
    for (Ref* kept : std::initializer_list<Ref*>{here, there, other, first})
        kept->release();
}

}  // namespace

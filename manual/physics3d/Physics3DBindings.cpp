// Hand-written 3D physics functions: creators that take description tables and optional offsets, shapes
// from Lua tables, the world's ray cast and the collision callback.
#include "Physics3DManual.h"

#include "cocos2d/ManualSupport.h"

#include "LuaBasicConversions.h"
#include "LuaContainerConversions.h"
#include "LuaScriptHandlerMgr.h"
#include "LuaStack.h"

#include "physics3d/Physics3DComponent.h"
#include "physics3d/Physics3DShape.h"
#include "physics3d/PhysicsSprite3D.h"

#include <utility>
#include <vector>

using namespace cocos2d;

namespace manual {

namespace {

// Arguments: model path, description table, then an optional translation (argument 4) and rotation
// (argument 5). A count outside 2-4 reports 2 as expected.
int PhysicsSprite3D_create(lua_State* L) {
    const char* name = "cc.PhysicsSprite3D:create";
    int argc = argumentCount(L);
    if (argc < 2 || argc > 4) return wrongCount(L, CountMessage::SpaceAfterNewline, name, argc, 2);
    std::string path;
    Physics3DRigidBodyDes des;
    Vec3 translation = Vec3::ZERO;
    // Used when no rotation is given, so both optional parts default to Quaternion::ZERO.
    Quaternion rotation = Quaternion::ZERO;
    if (!luaToString(L, 2, &path) || !luaToPhysics3DRigidBodyDes(L, 3, &des) ||
        (argc >= 3 && !luaToVec3(L, 4, &translation)) || (argc == 4 && !luaToQuaternion(L, 5, &rotation)))
        return bindings::invalidArguments(L, "lua_cocos2dx_physics3d_PhysicsSprite3D_create");
    // The description is read from Lua into a local, and only its address is handed to the
    // engine's create.
    objectToLua(L, "cc.PhysicsSprite3D", PhysicsSprite3D::create(path, &des, translation, rotation));
    return 1;
}

int Physics3DRigidBody_create(lua_State* L) {
    const char* name = "cc.Physics3DRigidBody:create";
    // One argument: the description table, read by `luaToPhysics3DRigidBodyDes`. Missing keys take
    // defaults, and only a non-table is refused.
    expectCount(L, CountMessage::SpaceAfterNewline, name, 1);
    Physics3DRigidBodyDes des;
    if (!luaToPhysics3DRigidBodyDes(L, 2, &des))
        return bindings::invalidArguments(L, "lua_cocos2dx_physics3d_Physics3DRigidBody_create");
    objectToLua(L, "cc.Physics3DRigidBody", Physics3DRigidBody::create(&des));
    return 1;
}

// With no arguments, an empty component is made. Otherwise a non-null Physics3DObject is required,
// optionally followed by a translation and a rotation.
int Physics3DComponent_create(lua_State* L) {
    const char* name = "cc.Physics3DComponent:create";
    int argc = argumentCount(L);
    if (argc == 0) {
        objectToLua(L, "cc.Physics3DComponent", Physics3DComponent::create());
        return 1;
    }
    Physics3DObject* object = nullptr;
    Vec3 translation = Vec3::ZERO;
    Quaternion rotation = Quaternion::ZERO;
    // Each optional value is read only when the count reaches it; e.g. argc 2 reads the object and
    // translation and leaves the rotation at ZERO.
    bool ok = argc <= 3 && luaToObject(L, 2, "cc.Physics3DObject", &object) && object &&
              (argc < 2 || luaToVec3(L, 3, &translation)) && (argc < 3 || luaToQuaternion(L, 4, &rotation));
    // Any failure here, a bad type included, is reported as a count error with 0 expected.
    if (!ok) return wrongCount(L, CountMessage::NoNewline, name, argc, 0);
    objectToLua(L, "cc.Physics3DComponent", Physics3DComponent::create(object, translation, rotation));
    return 1;
}

// The world's queries read the result table at `resultIndex` (its values stay where nothing is hit) and
// answer whether something was hit, and the table.
template <class Query>
int answerHitQuery(lua_State* L, int resultIndex, Query query) {
    // The result starts from the caller's table, so fields the engine leaves unset on a miss come
    // back as the script passed them.
    Physics3DWorld::HitResult result;
    luaToPhysics3DHitResult(L, resultIndex, &result);
    // The boolean is pushed before the table, so Lua receives (hit, result) in that order.
    lua_pushboolean(L, query(&result));
    physics3DHitResultToLua(L, result);
    return 2;
}

// Arguments: start, end and the result table at index 4. The lambda captures them by reference,
// which holds because it is called before this function returns.
int Physics3DWorld_rayCast(lua_State* L) {
    const char* name = "cc.Physics3DWorld:rayCast";
    Physics3DWorld* self = checkSelf<Physics3DWorld>(L, "cc.Physics3DWorld", name);
    expectCount(L, CountMessage::SpaceBeforeNewline, name, 3);
    Vec3 start, end;
    if (!luaToVec3(L, 2, &start) || !luaToVec3(L, 3, &end))
        return bindings::invalidArguments(L, "lua_cocos2dx_physics3d_Physics3DWorld_rayCast");
    return answerHitQuery(
        L, 4, [&](Physics3DWorld::HitResult* result) { return self->rayCast(start, end, result); });
}

// Like the ray cast, but a non-null shape is swept between two transforms, and the result table
// sits at index 5.
int Physics3DWorld_sweepShape(lua_State* L) {
    const char* name = "cc.Physics3DWorld:sweepShape";
    const char* invalid = "lua_cocos2dx_physics3d_Physics3DWorld_sweepShape";
    Physics3DWorld* self = checkSelf<Physics3DWorld>(L, "cc.Physics3DWorld", name);
    expectCount(L, CountMessage::SpaceBeforeNewline, name, 4);
    Physics3DShape* shape = nullptr;
    Mat4 start, end;
    if (!luaToObject(L, 2, "cc.Physics3DShape", &shape) || !shape || !luaToMat4(L, 3, &start) ||
        !luaToMat4(L, 4, &end))
        return bindings::invalidArguments(L, invalid);
    return answerHitQuery(
        L, 5, [&](Physics3DWorld::HitResult* result) { return self->sweepShape(shape, start, end, result); });
}

// Three corners per triangle; a count the corners do not cover is refused before the engine sees it.
int Physics3DShape_createMesh(lua_State* L) {
    // With 7 corners, 2 triangles pass (6 ≤ 7) but 3 are refused (9 > 7). Computing in long long
    // keeps 3 × triangles from overflowing an int.
    const char* name = "cc.Physics3DShape:createMesh";
    expectCount(L, CountMessage::SpaceAfterNewline, name, 2);
    std::vector<Vec3> corners;
    int triangles = 0;
    if (!luaToVec3Vector(L, 2, &corners) || !luaToInt32(L, 3, &triangles) || triangles < 1 ||
        3LL * triangles > static_cast<long long>(corners.size()))
        return bindings::invalidArguments(L, "lua_cocos2dx_physics3d_Physics3DShape_createMesh");
    objectToLua(
        L, "cc.Physics3DShape",
        Physics3DShape::createMesh(corners.data(), triangles, static_cast<long long>(corners.size())));
    return 1;
}

// Eight or nine arguments; the ninth, at stack index 10, is the diamond flag. A count outside 8-9
// reports 8 as expected.
int Physics3DShape_createHeightfield(lua_State* L) {
    const char* name = "cc.Physics3DShape:createHeightfield";
    int argc = argumentCount(L);
    if (argc != 8 && argc != 9) return wrongCount(L, CountMessage::SpaceAfterNewline, name, argc, 8);
    int width = 0, length = 0;
    std::vector<float> heights;
    double scale = 0, minHeight = 0, maxHeight = 0;
    bool useFloat = false, flip = false, diamond = false;
    bool ok = luaToInt32(L, 2, &width) && luaToInt32(L, 3, &length) && luaToFloatVector(L, 4, &heights) &&
              luaToNumber(L, 5, &scale) && luaToNumber(L, 6, &minHeight) && luaToNumber(L, 7, &maxHeight) &&
              luaToBoolean(L, 8, &useFloat) && luaToBoolean(L, 9, &flip) &&
              (argc < 9 || luaToBoolean(L, 10, &diamond));
    // The grid reads width x length heights: the table must hold them all.
    const long long cells = static_cast<long long>(width) * length;
    // E.g. width 4 and length 3 need at least 12 heights. A zero or negative dimension gives cells
    // ≤ 0 and is refused.
    if (!ok || cells <= 0 || cells > static_cast<long long>(heights.size()))
        return bindings::invalidArguments(L, "lua_cocos2dx_physics3d_Physics3DShape_createHeightfield");
    objectToLua(L, "cc.Physics3DShape",
                Physics3DShape::createHeightfield(width, length, heights.data(), static_cast<float>(scale),
                                                  static_cast<float>(minHeight),
                                                  static_cast<float>(maxHeight), useFloat, flip, diamond));
    return 1;
}

// Each table entry gives a {shape, transform} pair; what does not convert keeps the previous pair's value.
int Physics3DShape_createCompoundShape(lua_State* L) {
    // Entries that are not tables are skipped. A first entry whose fields do not convert yields a
    // null shape and a default-constructed Mat4.
    const char* name = "cc.Physics3DShape:createCompoundShape";
    expectCount(L, CountMessage::SpaceAfterNewline, name, 1);
    std::vector<std::pair<Physics3DShape*, Mat4>> children;
    if (lua_istable(L, 2)) {
        Physics3DShape* shape = nullptr;
        Mat4 transform;
        // The length is read once, so the loop walks entries 1 to n with raw reads that bypass
        // metamethods.
        const size_t n = lua_objlen(L, 2);
        for (size_t i = 1; i <= n; ++i) {
            lua_rawgeti(L, 2, static_cast<int>(i));
            if (lua_istable(L, -1)) {
                lua_rawgeti(L, -1, 1);
                Physics3DShape* s = nullptr;
                if (luaToObject(L, -1, "cc.Physics3DShape", &s)) shape = s;
                lua_pop(L, 1);
                lua_rawgeti(L, -1, 2);
                Mat4 m;
                if (luaToMat4(L, -1, &m)) transform = m;
                lua_pop(L, 1);
                children.emplace_back(shape, transform);
            }
            // Pops the entry itself, so the stack is the same at the end of each pass.
            lua_pop(L, 1);
        }
    }
    objectToLua(L, "cc.Physics3DShape", Physics3DShape::createCompoundShape(children));
    return 1;
}

// Calls the handler with the collision table as its one argument. With no current Lua state, or no
// room for 8 more slots, the event is dropped.
void reportCollision(int handler, const Physics3DCollisionInfo& info) {
    LuaStack* stack = currentStack();
    lua_State* L = stack ? stack->getLuaState() : nullptr;
    if (!L || !lua_checkstack(L, 8)) return;
    physics3DCollisionInfoToLua(L, info);
    stack->executeFunctionByHandler(handler, 1);
}

// The reference goes with the object's other handlers when the engine destroys it.
int Physics3DObject_setCollisionCallback(lua_State* L) {
    const char* name = "cc.Physics3DObject:setCollisionCallback";
    Physics3DObject* self = checkSelf<Physics3DObject>(L, "cc.Physics3DObject", name);
    expectCount(L, CountMessage::SpaceBeforeNewline, name, 1);
    // The integer reference is captured by value, so the engine's callback holds no Lua state.
    int handler = refHandler(L, 2);
    self->setCollisionCallback(
        [handler](const Physics3DCollisionInfo& info) { reportCollision(handler, info); });
    // Recorded as a custom handler of the object, which ties the reference's lifetime to the
    // object.
    ScriptHandlerMgr::getInstance()->addCustomHandler(static_cast<Ref*>(self), handler);
    return 0;
}

// Each table holds one class's additions, ending with a null row.
const luaL_Reg kPhysicsSprite3DMethods[] = {{"create", PhysicsSprite3D_create}, {nullptr, nullptr}};
const luaL_Reg kRigidBodyMethods[] = {{"create", Physics3DRigidBody_create}, {nullptr, nullptr}};
const luaL_Reg kComponentMethods[] = {{"create", Physics3DComponent_create}, {nullptr, nullptr}};
const luaL_Reg kWorldMethods[] = {
    {"rayCast", Physics3DWorld_rayCast},
    {"sweepShape", Physics3DWorld_sweepShape},
    {nullptr, nullptr},
};
const luaL_Reg kShapeMethods[] = {
    {"createMesh", Physics3DShape_createMesh},
    {"createHeightfield", Physics3DShape_createHeightfield},
    {"createCompoundShape", Physics3DShape_createCompoundShape},
    {nullptr, nullptr},
};
const luaL_Reg kObjectMethods[] = {{"setCollisionCallback", Physics3DObject_setCollisionCallback},
                                   {nullptr, nullptr}};

}  // namespace

// Returns 1 whenever a state is given, even when _G is not a table and nothing is installed.
int registerPhysics3dModule(lua_State* L) {
    if (!L) return 0;
    if (globalsAreTable(L)) {
        addMethods(L, "cc.PhysicsSprite3D", kPhysicsSprite3DMethods);
        addMethods(L, "cc.Physics3DRigidBody", kRigidBodyMethods);
        addMethods(L, "cc.Physics3DComponent", kComponentMethods);
        addMethods(L, "cc.Physics3DWorld", kWorldMethods);
        addMethods(L, "cc.Physics3DShape", kShapeMethods);
        addMethods(L, "cc.Physics3DObject", kObjectMethods);
    }
    return 1;
}

}  // namespace manual

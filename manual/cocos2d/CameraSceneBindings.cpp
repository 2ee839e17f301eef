// Hand-written methods of cameras and scenes: unprojection in two forms, the orbit camera's spherical
// position, and the scene's debug cameras, navigation mesh and 3D physics world.
#include "ManualSupport.h"
#include "SceneManualMethods.h"

#include "LuaBasicConversions.h"

#include "2d/ActionCamera.h"
#include "2d/Camera.h"
#include "2d/Scene.h"

using namespace cocos2d;

namespace manual {

namespace {

// Class name that checkSelf tests the first argument against in every cc.Scene method below.
const char* const kScene = "cc.Scene";

// --- cc.Camera
// ----------------------------------------------------------------------------------------------

int Camera_unproject(lua_State* L) {
    const char* name = "cc.Camera:unproject";
    Camera* self = checkSelf<Camera>(L, "cc.Camera", name);
    // The count excludes self, so argc 1 is the single-point form and argc 3 is the viewport form.
    int argc = argumentCount(L);
    if (argc == 1) {
        // In the one-argument form the engine returns the unprojected point, which goes back
        // through vec3ToLua.
        Vec3 source;
        if (!luaToVec3(L, 2, &source)) return bindings::invalidArguments(L, "lua_cocos2dx_Camera_unproject");
        vec3ToLua(L, self->unproject(source));
        return 1;
    }
    if (argc == 3) {
        Size viewport;
        Vec3 source, destination;
        // In this form a failed conversion returns no results, instead of raising the argument
        // error that the one-argument form uses.
        if (!luaToSize(L, 2, &viewport) || !luaToVec3(L, 3, &source) || !luaToVec3(L, 4, &destination))
            return 0;
        // The engine writes its result through the destination pointer, so whatever value Lua
        // passed in that slot is overwritten before it is pushed.
        self->unproject(viewport, &source, &destination);
        vec3ToLua(L, destination);
        return 1;
    }
    // Any other count raises the count error, naming 3 as the expected count.
    return wrongCount(L, CountMessage::SpaceBeforeNewline, name, argc, 3);
}

// --- cc.OrbitCamera
// -----------------------------------------------------------------------------------------

// The arguments are only initial values: the camera overwrites all three.
int OrbitCamera_sphericalRadius(lua_State* L) {
    const char* name = "cc.OrbitCamera:sphericalRadius";
    OrbitCamera* self = checkSelf<OrbitCamera>(L, "cc.OrbitCamera", name);
    expectCount(L, CountMessage::SpaceBeforeNewline, name, 3);
    float values[3];
    for (int i = 0; i < 3; ++i)
        values[i] = lua_type(L, 2 + i) == LUA_TNUMBER ? narrowToFloat(lua_tonumber(L, 2 + i)) : 0.0f;
    self->sphericalRadius(&values[0], &values[1], &values[2]);
    // The three values are returned in the order the engine filled them.
    for (float v : values)
        lua_pushnumber(L, v);
    return 3;
}

// --- cc.Scene
// -----------------------------------------------------------------------------------------------

int Scene_getPhysics3DWorld(lua_State* L) {
    const char* name = "cc.Scene:getPhysics3DWorld";
    Scene* self = checkSelf<Scene>(L, kScene, name);
    expectCount(L, CountMessage::SpaceBeforeNewline, name, 0);
    objectToLua(L, "cc.Physics3DWorld", self->getPhysics3DWorld());
    return 1;
}

// Only a camera (or nil) is taken as the debug camera.
int Scene_setPhysics3DDebugCamera(lua_State* L) {
    const char* name = "cc.Scene:setPhysics3DDebugCamera";
    Scene* self = checkSelf<Scene>(L, kScene, name);
    expectCount(L, CountMessage::SpaceBeforeNewline, name, 1);
    Camera* camera = nullptr;
    // A failed conversion ends the call with no results and no error, and leaves the scene
    // unchanged.
    if (!luaToObject(L, 2, "cc.Camera", &camera)) return 0;
    self->setPhysics3DDebugCamera(camera);
    return 0;
}

// Unlike the physics counterpart, this setter raises on a bad argument and returns the scene.
int Scene_setNavMeshDebugCamera(lua_State* L) {
    const char* name = "cc.Scene:setNavMeshDebugCamera";
    Scene* self = checkSelf<Scene>(L, kScene, name);
    expectCount(L, CountMessage::SpaceBeforeNewline, name, 1);
    Camera* camera = nullptr;
    if (!luaToObject(L, 2, "cc.Camera", &camera))
        return bindings::invalidArguments(L, "lua_cocos2dx_Scene_setNavMeshDebugCamera");
    self->setNavMeshDebugCamera(camera);
    // Dropping everything above self leaves the scene as the single result, so calls can be
    // chained.
    lua_settop(L, 1);
    return 1;
}

int Scene_setNavMesh(lua_State* L) {
    const char* name = "cc.Scene:setNavMesh";
    Scene* self = checkSelf<Scene>(L, kScene, name);
    expectCount(L, CountMessage::SpaceBeforeNewline, name, 1);
    Ref* navMesh = nullptr;
    if (!luaToObject(L, 2, "cc.NavMesh", &navMesh))
        return bindings::invalidArguments(L, "lua_cocos2dx_Scene_setNavMesh");
    self->setNavMesh(navMesh);
    // As in the debug-camera setter, only self stays on the stack to be returned.
    lua_settop(L, 1);
    return 1;
}

int Scene_getNavMesh(lua_State* L) {
    const char* name = "cc.Scene:getNavMesh";
    Scene* self = checkSelf<Scene>(L, kScene, name);
    expectCount(L, CountMessage::SpaceBeforeNewline, name, 0);
    objectToLua(L, "cc.NavMesh", self->getNavMesh());
    return 1;
}

}  // namespace

// The row of two nulls ends each table, as luaL_Reg arrays require, and the names are the Lua
// method names.
const luaL_Reg kSceneManualMethods[] = {
    {"getPhysics3DWorld", Scene_getPhysics3DWorld},
    {"setPhysics3DDebugCamera", Scene_setPhysics3DDebugCamera},
    {"setNavMeshDebugCamera", Scene_setNavMeshDebugCamera},
    {"setNavMesh", Scene_setNavMesh},
    {"getNavMesh", Scene_getNavMesh},
    {nullptr, nullptr},
};

const luaL_Reg kOrbitCameraManualMethods[] = {{"sphericalRadius", OrbitCamera_sphericalRadius},
                                              {nullptr, nullptr}};

const luaL_Reg kCameraManualMethods[] = {{"unproject", Camera_unproject}, {nullptr, nullptr}};

}  // namespace manual

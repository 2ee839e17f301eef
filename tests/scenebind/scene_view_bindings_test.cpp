// Files, user defaults, cameras, scenes, the view and the application from scripts: their results and their
// wrong-argument texts.
#include "CoreBindFixture.h"
#include "ScriptFolder.h"
#include "cocos2d/ManualSupport.h"

#include "2d/ActionCamera.h"
#include "2d/Camera.h"
#include "platform/ApplicationProtocol.h"
#include "platform/GLView.h"

#include <cmath>
#include <string>
#include <vector>

using namespace cocos2d;

namespace {

// One Lua snippet and the exact text that errorOf must return for it.
struct ErrorCase {
    const char* code;
    const char* error;
};

class SceneBindTest : public CoreBindTest {
protected:
    // Each failure is tagged with its snippet, so a list of cases shows which one differs.
    void expectErrors(const std::vector<ErrorCase>& cases) {
        for (const ErrorCase& c : cases)
            EXPECT_EQ(errorOf(c.code), c.error) << c.code;
    }
};

}  // namespace

TEST_F(SceneBindTest, FileContentsAsStrings) {
    ScriptFolder files("filebind");
    // Five bytes with a zero in the middle, which tells reads that keep every byte apart from
    // reads that stop at a zero.
    files.write("zeros.bin", std::string("ab\0cd", 5));
    run("fu = cc.FileUtils:getInstance()");
    // getDataFromFile keeps all five bytes, the zero included.
    EXPECT_EQ(eval("#fu:getDataFromFile('zeros.bin')"), "5");
    EXPECT_EQ(eval("fu:getDataFromFile('zeros.bin') == 'ab\\0cd'"), "true");
    // getStringFromFile stops at the zero byte and gives "ab".
    EXPECT_EQ(eval("fu:getStringFromFile('zeros.bin')"), "ab");
    // A missing file gives nil from both getters, not an empty string.
    EXPECT_EQ(eval("fu:getDataFromFile('missing.bin')"), "nil");
    EXPECT_EQ(eval("fu:getStringFromFile('missing.bin')"), "nil");
    // The last case calls the method with a Node as self, which is refused with an invalid 'self'
    // text and not a count text.
    expectErrors({
        {"fu:getStringFromFile()",
         "cc.FileUtils:getStringFromFile has wrong number of arguments: 0, was expecting 1\n"},
        {"fu:getStringFromFile({})",
         "cc.FileUtils:getStringFromFile has wrong number of arguments: 1, was expecting 1\n"},
        {"fu:getDataFromFile('a', 'b')",
         "cc.FileUtils:getDataFromFile has wrong number of arguments: 2, was expecting 1\n"},
        {"cc.FileUtils.getDataFromFile(cc.Node:create(), 'a')",
         "invalid 'self' in function 'cc.FileUtils:getDataFromFile'"},
    });
    // Clears the global so the script's handle on the singleton ends with the test.
    run("fu = nil");
}

TEST_F(SceneBindTest, UserDefaultsSingleton) {
    EXPECT_EQ(eval("tolua.type(cc.UserDefault:getInstance())"), "cc.UserDefault");
    // Two calls compare equal in Lua, so scripts see a single instance.
    EXPECT_EQ(eval("cc.UserDefault:getInstance() == cc.UserDefault:getInstance()"), "true");
    run("cc.UserDefault:getInstance():setStringForKey('scenebind', 'kept')");
    EXPECT_EQ(eval("cc.UserDefault:getInstance():getStringForKey('scenebind')"), "kept");
    EXPECT_EQ(errorOf("cc.UserDefault:getInstance(1)"),
              "cc.UserDefault:getInstance has wrong number of arguments: 1, was expecting 0\n");
}

TEST_F(SceneBindTest, CamerasUnprojectScreenPoints) {
    // The default camera looks at the centre of the 960 x 640 design area from 320 / tan(30 degrees) above.
    const float eyeZ = 320.0f / std::tan(3.14159265f / 6.0f);
    // Depth 0 unprojects onto the near plane, so the screen centre gives (480, 320) with z ≈
    // 553.26, which is one unit short of the eye.
    run("cam = cc.Camera:getDefaultCamera(); p = cam:unproject({x = 480, y = 320, z = 0})");
    EXPECT_NEAR(std::stof(eval("p.x")), 480.0f, 1e-2);
    EXPECT_NEAR(std::stof(eval("p.y")), 320.0f, 1e-2);
    EXPECT_NEAR(std::stof(eval("p.z")), eyeZ - 1.0f, 0.1);
    // The screen's top left corner on the far plane, which passes 320 below the design area.
    run("p = cam:unproject({x = 0, y = 0, z = 1})");
    // Depth 1 lies on the far plane at z = −320, which is eyeZ + 320 from the eye, so the view
    // there is ≈ 1.577 times wider; screen (0, 0) becomes x ≈ 480 − 757 = −277 and y ≈ 320 + 505 =
    // 825, because screen y grows downwards.
    const float spread = (eyeZ + 320.0f) / eyeZ;
    EXPECT_NEAR(std::stof(eval("p.x")), 480.0f - 480.0f * spread, 0.5);
    EXPECT_NEAR(std::stof(eval("p.y")), 320.0f + 320.0f * spread, 0.5);
    // An orthographic camera with an explicit viewport; y grows upwards in the scene.
    run(R"(ortho = cc.Camera:createOrthographic(960, 640, -1, 1)
           q = ortho:unproject({width = 480, height = 320}, {x = 120, y = 80, z = 0.5}, {x = 9, y = 9, z = 9}))");
    // With a 480 × 320 viewport, (120, 80) is a quarter across and a quarter down, so x = 960 ×
    // 0.25 = 240 and y = 640 × 0.75 = 480; depth 0.5 is midway between −1 and 1, so z = 0, and the
    // 9s of the third table do not show in q.
    EXPECT_EQ(eval("math.floor(q.x + 0.5) .. ',' .. math.floor(q.y + 0.5) .. ',' .. math.floor(q.z + 0.5)"),
              "240,480,0");
    // A string in place of the screen point makes the three-argument form return nothing rather
    // than raise.
    EXPECT_EQ(eval("select('#', ortho:unproject({width = 480}, 'x', {}))"), "0");
    expectErrors({
        {"cam:unproject('x')", "invalid arguments in function 'lua_cocos2dx_Camera_unproject'"},
        {"cam:unproject({}, {})", "cc.Camera:unproject has wrong number of arguments: 2, was expecting 3 \n"},
    });
    run("cam, ortho, p, q = nil");
}

TEST_F(SceneBindTest, OrbitCameraGivesItsEyeInSphericalCoordinates) {
    // As OrbitCamera::create takes them: duration 1, radius 10, radius change 0, zenith 90°,
    // zenith change 0, azimuth 45°, azimuth change 0.
    run("orbit = cc.OrbitCamera:create(1, 10, 0, 90, 0, 45, 0)");
    OrbitCamera* orbit = nullptr;
    lua_getglobal(L, "orbit");
    ASSERT_TRUE(luaToObject(L, -1, "cc.OrbitCamera", &orbit));
    lua_pop(L, 1);
    ASSERT_NE(orbit, nullptr);
    // The action is stepped to its end directly from C++; no node runs it.
    orbit->update(1.0f);
    // In C++ the three arguments are outputs; from Lua the binding returns radius, zenith and
    // azimuth in radians, and the values passed in do not show in them.
    run("r, zenith, azimuth = orbit:sphericalRadius(5, 6, 7)");
    EXPECT_NEAR(std::stof(eval("r")), 10.0f, 1e-4);
    EXPECT_NEAR(std::stof(eval("zenith")), 3.14159265f / 2, 1e-4);
    EXPECT_NEAR(std::stof(eval("azimuth")), 3.14159265f / 4, 1e-4);
    EXPECT_EQ(errorOf("orbit:sphericalRadius(1, 2)"),
              "cc.OrbitCamera:sphericalRadius has wrong number of arguments: 2, was expecting 3 \n");
    run("orbit, r, zenith, azimuth = nil");
}

TEST_F(SceneBindTest, SceneDebugCamerasAndNavigationMesh) {
    // A scene without 3D physics or a navigation mesh gives nil for both.
    EXPECT_EQ(eval("scene:getPhysics3DWorld()"), "nil");
    EXPECT_EQ(eval("scene:getNavMesh()"), "nil");
    run("cam = cc.Camera:createOrthographic(10, 10, -1, 1)");
    // These setters return the scene, so scripts can chain them.
    EXPECT_EQ(eval("scene:setNavMeshDebugCamera(cam) == scene"), "true");
    EXPECT_EQ(eval("scene:setNavMesh(nil) == scene"), "true");
    // A Node is not a camera, so the call returns nothing and the debug camera stays null, as the
    // next check confirms.
    EXPECT_EQ(eval("select('#', scene:setPhysics3DDebugCamera(cc.Node:create()))"), "0");
    EXPECT_EQ(scene->getPhysics3DDebugCamera(), nullptr);
    run("scene:setPhysics3DDebugCamera(cam)");
    EXPECT_NE(scene->getPhysics3DDebugCamera(), nullptr);
    // Both debug cameras were set from the same `cam`, so both getters return the same object.
    EXPECT_EQ(scene->getPhysics3DDebugCamera(), scene->getNavMeshDebugCamera());
    expectErrors({
        {"scene:setNavMeshDebugCamera(cc.Node:create())",
         "invalid arguments in function 'lua_cocos2dx_Scene_setNavMeshDebugCamera'"},
        {"scene:setNavMesh(cc.Node:create())",
         "invalid arguments in function 'lua_cocos2dx_Scene_setNavMesh'"},
        {"scene:getNavMesh(1)", "cc.Scene:getNavMesh has wrong number of arguments: 1, was expecting 0 \n"},
        {"scene:setNavMeshDebugCamera()",
         "cc.Scene:setNavMeshDebugCamera has wrong number of arguments: 0, was expecting 1 \n"},
    });
    run("cam = nil");
}

TEST_F(SceneBindTest, ViewTouchesAndApplicationAnswers) {
    GLView* view = new GLView();
    view->autorelease();
    // Gives the Lua state the C++ view under the type "cc.GLView" as the global `view`.
    manual::pushObject(L, view, "cc.GLView");
    lua_setglobal(L, "view");
    EXPECT_EQ(eval("#view:getAllTouches()"), "0");
    intptr_t ids[] = {3, 4};
    float xs[] = {10, 20}, ys[] = {30, 40};
    // Touches 3 and 4 begin at (10, 30) and (20, 40); getAllTouches then lists both, and ending
    // the same ids empties the list again.
    view->handleTouchesBegin(2, ids, xs, ys);
    EXPECT_EQ(eval("#view:getAllTouches() .. tolua.type(view:getAllTouches()[2])"), "2cc.Touch");
    view->handleTouchesEnd(2, ids, xs, ys);
    EXPECT_EQ(eval("#view:getAllTouches()"), "0");
    EXPECT_EQ(errorOf("view:getAllTouches(1)"),
              "cc.GLView:getAllTouches has wrong number of arguments: 1, was expecting 0 \n");
    run("view = nil");

    EXPECT_EQ(eval("cc.Application:getInstance()"), "nil") << "a headless host has no application";
    int application = 0;  // any live object will do: the answers do not depend on it
    // Only the type name decides which methods `app` can call; the int stays alive as a local
    // until `app` is cleared.
    toluafix_pushusertype(L, &application, "cc.Application");
    lua_setglobal(L, "app");
    EXPECT_EQ(eval("app:isIOS64bit()"), "false");
    EXPECT_EQ(eval("app:is64BitIOSDevice()"), "false");
    EXPECT_EQ(errorOf("app:isIOS64bit(1)"),
              "cc.Application:isIOS64bit has wrong number of arguments: 1, was expecting 0 \n");
    // Called with a dot and a number as self, the method is refused as having an invalid self.
    EXPECT_EQ(errorOf("cc.Application.isIOS64bit(5)"),
              "invalid 'self' in function 'cc.Application:isIOS64bit'");
    run("app = nil");
}

// Class rows of cameras, the console, the view, the application and user defaults, with the plain methods
// scripts use to reach them.
#include "SceneClasses.h"

#include "BindingSupport.h"
#include "ClassRows.h"
#include "LuaBasicConversions.h"

#include "2d/ActionCamera.h"
#include "2d/Camera.h"
#include "base/Console.h"
#include "base/Director.h"
#include "base/UserDefault.h"
#include "platform/ApplicationProtocol.h"
#include "platform/GLView.h"

using namespace cocos2d;
using bindings::wrongArgumentCount;

namespace {

float checkFloat(lua_State* L, int lo, const char* fn) {
    return static_cast<float>(bindings::checkNumber(L, lo, fn));
}

// --- cc.Director additions
// ----------------------------------------------------------------------------------

int Director_getConsole(lua_State* L) {
    auto* self = bindings::self<Director>(L, "cc.Director", "lua_cocos2dx_Director_getConsole");
    if (bindings::argumentCount(L) != 0)
        return wrongArgumentCount(L, "cc.Director:getConsole", bindings::argumentCount(L), 0);
    objectToLua(L, "cc.Console", self->getConsole());
    return 1;
}

int Director_getOpenGLView(lua_State* L) {
    auto* self = bindings::self<Director>(L, "cc.Director", "lua_cocos2dx_Director_getOpenGLView");
    if (bindings::argumentCount(L) != 0)
        return wrongArgumentCount(L, "cc.Director:getOpenGLView", bindings::argumentCount(L), 0);
    objectToLua(L, "cc.GLView", self->getOpenGLView());
    return 1;
}

int Director_getWinSize(lua_State* L) {
    auto* self = bindings::self<Director>(L, "cc.Director", "lua_cocos2dx_Director_getWinSize");
    if (bindings::argumentCount(L) != 0)
        return wrongArgumentCount(L, "cc.Director:getWinSize", bindings::argumentCount(L), 0);
    sizeToLua(L, self->getWinSize());
    return 1;
}

const luaL_Reg kDirectorMethods[] = {
    {"getConsole", Director_getConsole},
    {"getOpenGLView", Director_getOpenGLView},
    {"getWinSize", Director_getWinSize},
    {nullptr, nullptr},
};

// --- cc.Console
// ---------------------------------------------------------------------------------------------

int Console_listenOnTCP(lua_State* L) {
    const char* fn = "lua_cocos2dx_Console_listenOnTCP";
    auto* self = bindings::self<Console>(L, "cc.Console", fn);
    if (bindings::argumentCount(L) != 1)
        return wrongArgumentCount(L, "cc.Console:listenOnTCP", bindings::argumentCount(L), 1);
    lua_pushboolean(L, self->listenOnTCP(bindings::checkInt(L, 2, fn)));
    return 1;
}

int Console_stop(lua_State* L) {
    auto* self = bindings::self<Console>(L, "cc.Console", "lua_cocos2dx_Console_stop");
    if (bindings::argumentCount(L) != 0)
        return wrongArgumentCount(L, "cc.Console:stop", bindings::argumentCount(L), 0);
    self->stop();
    return 0;
}

int Console_setBindAddress(lua_State* L) {
    const char* fn = "lua_cocos2dx_Console_setBindAddress";
    auto* self = bindings::self<Console>(L, "cc.Console", fn);
    if (bindings::argumentCount(L) != 1)
        return wrongArgumentCount(L, "cc.Console:setBindAddress", bindings::argumentCount(L), 1);
    self->setBindAddress(bindings::checkString(L, 2, fn));
    return 0;
}

const luaL_Reg kConsoleMethods[] = {
    {"listenOnTCP", Console_listenOnTCP},
    {"stop", Console_stop},
    {"setBindAddress", Console_setBindAddress},
    {nullptr, nullptr},
};

// --- cc.Camera
// ----------------------------------------------------------------------------------------------

int Camera_createOrthographic(lua_State* L) {
    const char* fn = "lua_cocos2dx_Camera_createOrthographic";
    if (bindings::argumentCount(L) != 4)
        return wrongArgumentCount(L, "cc.Camera:createOrthographic", bindings::argumentCount(L), 4);
    objectToLua(L, "cc.Camera",
                Camera::createOrthographic(checkFloat(L, 2, fn), checkFloat(L, 3, fn), checkFloat(L, 4, fn),
                                           checkFloat(L, 5, fn)));
    return 1;
}

int Camera_createPerspective(lua_State* L) {
    const char* fn = "lua_cocos2dx_Camera_createPerspective";
    if (bindings::argumentCount(L) != 4)
        return wrongArgumentCount(L, "cc.Camera:createPerspective", bindings::argumentCount(L), 4);
    objectToLua(L, "cc.Camera",
                Camera::createPerspective(checkFloat(L, 2, fn), checkFloat(L, 3, fn), checkFloat(L, 4, fn),
                                          checkFloat(L, 5, fn)));
    return 1;
}

int Camera_getDefaultCamera(lua_State* L) {
    if (bindings::argumentCount(L) != 0)
        return wrongArgumentCount(L, "cc.Camera:getDefaultCamera", bindings::argumentCount(L), 0);
    objectToLua(L, "cc.Camera", Camera::getDefaultCamera());
    return 1;
}

const luaL_Reg kCameraMethods[] = {
    {"createOrthographic", Camera_createOrthographic},
    {"createPerspective", Camera_createPerspective},
    {"getDefaultCamera", Camera_getDefaultCamera},
    {nullptr, nullptr},
};

int OrbitCamera_create(lua_State* L) {
    const char* fn = "lua_cocos2dx_OrbitCamera_create";
    if (bindings::argumentCount(L) != 7)
        return wrongArgumentCount(L, "cc.OrbitCamera:create", bindings::argumentCount(L), 7);
    float v[7];
    for (int i = 0; i < 7; ++i)
        v[i] = checkFloat(L, 2 + i, fn);
    objectToLua(L, "cc.OrbitCamera", OrbitCamera::create(v[0], v[1], v[2], v[3], v[4], v[5], v[6]));
    return 1;
}

const luaL_Reg kOrbitCameraMethods[] = {{"create", OrbitCamera_create}, {nullptr, nullptr}};

// --- cc.GLView
// ----------------------------------------------------------------------------------------------

int GLView_getFrameSize(lua_State* L) {
    auto* self = bindings::self<GLView>(L, "cc.GLView", "lua_cocos2dx_GLView_getFrameSize");
    if (bindings::argumentCount(L) != 0)
        return wrongArgumentCount(L, "cc.GLView:getFrameSize", bindings::argumentCount(L), 0);
    sizeToLua(L, self->getFrameSize());
    return 1;
}

int GLView_getDesignResolutionSize(lua_State* L) {
    auto* self = bindings::self<GLView>(L, "cc.GLView", "lua_cocos2dx_GLView_getDesignResolutionSize");
    if (bindings::argumentCount(L) != 0)
        return wrongArgumentCount(L, "cc.GLView:getDesignResolutionSize", bindings::argumentCount(L), 0);
    sizeToLua(L, self->getDesignResolutionSize());
    return 1;
}

int GLView_getVisibleSize(lua_State* L) {
    auto* self = bindings::self<GLView>(L, "cc.GLView", "lua_cocos2dx_GLView_getVisibleSize");
    if (bindings::argumentCount(L) != 0)
        return wrongArgumentCount(L, "cc.GLView:getVisibleSize", bindings::argumentCount(L), 0);
    sizeToLua(L, self->getVisibleSize());
    return 1;
}

const luaL_Reg kGLViewMethods[] = {
    {"getFrameSize", GLView_getFrameSize},
    {"getDesignResolutionSize", GLView_getDesignResolutionSize},
    {"getVisibleSize", GLView_getVisibleSize},
    {nullptr, nullptr},
};

// --- cc.Application (a plain singleton)
// ---------------------------------------------------------------------

ApplicationProtocol* applicationSelf(lua_State* L, const char* fn) {
    return bindings::plainSelf<ApplicationProtocol>(L, "cc.Application", fn);
}

// nil where the host has no application (a headless one).
int Application_getInstance(lua_State* L) {
    if (bindings::argumentCount(L) != 0)
        return wrongArgumentCount(L, "cc.Application:getInstance", bindings::argumentCount(L), 0);
    if (ApplicationProtocol* application = ApplicationProtocol::getInstance())
        toluafix_pushusertype(L, application, "cc.Application");
    else
        lua_pushnil(L);
    return 1;
}

int Application_getTargetPlatform(lua_State* L) {
    auto* self = applicationSelf(L, "lua_cocos2dx_Application_getTargetPlatform");
    if (bindings::argumentCount(L) != 0)
        return wrongArgumentCount(L, "cc.Application:getTargetPlatform", bindings::argumentCount(L), 0);
    lua_pushinteger(L, static_cast<lua_Integer>(self->getTargetPlatform()));
    return 1;
}

int Application_getCurrentLanguage(lua_State* L) {
    auto* self = applicationSelf(L, "lua_cocos2dx_Application_getCurrentLanguage");
    if (bindings::argumentCount(L) != 0)
        return wrongArgumentCount(L, "cc.Application:getCurrentLanguage", bindings::argumentCount(L), 0);
    lua_pushinteger(L, static_cast<lua_Integer>(self->getCurrentLanguage()));
    return 1;
}

int Application_openURL(lua_State* L) {
    const char* fn = "lua_cocos2dx_Application_openURL";
    auto* self = applicationSelf(L, fn);
    if (bindings::argumentCount(L) != 1)
        return wrongArgumentCount(L, "cc.Application:openURL", bindings::argumentCount(L), 1);
    lua_pushboolean(L, self->openURL(bindings::checkString(L, 2, fn)));
    return 1;
}

const luaL_Reg kApplicationMethods[] = {
    {"getInstance", Application_getInstance},
    {"getTargetPlatform", Application_getTargetPlatform},
    {"getCurrentLanguage", Application_getCurrentLanguage},
    {"openURL", Application_openURL},
    {nullptr, nullptr},
};

// --- cc.UserDefault (a plain singleton)
// ---------------------------------------------------------------------

int UserDefault_getStringForKey(lua_State* L) {
    const char* fn = "lua_cocos2dx_UserDefault_getStringForKey";
    auto* self = bindings::plainSelf<UserDefault>(L, "cc.UserDefault", fn);
    int n = bindings::argumentCount(L);
    if (n != 1 && n != 2) return wrongArgumentCount(L, "cc.UserDefault:getStringForKey", n, 1);
    const std::string key = bindings::checkString(L, 2, fn);
    std::string value = n == 2 ? self->getStringForKey(key.c_str(), bindings::checkString(L, 3, fn))
                               : self->getStringForKey(key.c_str());
    lua_pushlstring(L, value.data(), value.size());
    return 1;
}

int UserDefault_setStringForKey(lua_State* L) {
    const char* fn = "lua_cocos2dx_UserDefault_setStringForKey";
    auto* self = bindings::plainSelf<UserDefault>(L, "cc.UserDefault", fn);
    if (bindings::argumentCount(L) != 2)
        return wrongArgumentCount(L, "cc.UserDefault:setStringForKey", bindings::argumentCount(L), 2);
    const std::string key = bindings::checkString(L, 2, fn);
    self->setStringForKey(key.c_str(), bindings::checkString(L, 3, fn));
    return 0;
}

const luaL_Reg kUserDefaultMethods[] = {
    {"getStringForKey", UserDefault_getStringForKey},
    {"setStringForKey", UserDefault_setStringForKey},
    {nullptr, nullptr},
};

#define ROW(T, lua, shortName, base, methods) \
    { lua, shortName, base, &typeid(T), nullptr, methods }
#define PLAIN_ROW(lua, shortName, methods) \
    { lua, shortName, "", nullptr, nullptr, methods }

// Bases before derived classes; the bases of these rows come from the core rows.
const bindings::ClassRow kSceneRows[] = {
    ROW(Camera, "cc.Camera", "Camera", "cc.Node", kCameraMethods),
    ROW(Console, "cc.Console", "Console", "cc.Ref", kConsoleMethods),
    ROW(GLView, "cc.GLView", "GLView", "cc.Ref", kGLViewMethods),
    PLAIN_ROW("cc.Application", "Application", kApplicationMethods),
    PLAIN_ROW("cc.UserDefault", "UserDefault", kUserDefaultMethods),
};

// Adds plain methods to a class table an earlier row made.
void addToClass(lua_State* L, const char* luaName, const luaL_Reg* methods) {
    lua_pushstring(L, luaName);
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (lua_istable(L, -1)) {
        for (const luaL_Reg* m = methods; m->name; ++m) {
            lua_pushstring(L, m->name);
            lua_pushcfunction(L, m->func);
            lua_rawset(L, -3);
        }
    }
    lua_pop(L, 1);
}

}  // namespace

int registerSceneClasses(lua_State* L) {
    if (!L) return 0;
    bindings::registerClassRows(L, kSceneRows);
    addToClass(L, "cc.Director", kDirectorMethods);
    addToClass(L, "cc.OrbitCamera", kOrbitCameraMethods);
    return 0;
}

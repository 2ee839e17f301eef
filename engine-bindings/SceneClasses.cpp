// Class rows of cameras, the console, the view, the application and user defaults, with the plain methods
// scripts use to reach them (the view takes touches from scripts too); the Director's scene switches.
#include "SceneClasses.h"

#include "BindingSupport.h"
#include "ClassRows.h"
#include "LuaBasicConversions.h"
#include "LuaNumbers.h"
#include "PlainMethods.h"

#include "2d/ActionCamera.h"
#include "2d/Camera.h"
#include "2d/Scene.h"
#include "base/Console.h"
#include "base/Director.h"
#include "base/UserDefault.h"
#include "platform/ApplicationProtocol.h"
#include "platform/GLView.h"

#include <cstdint>

using namespace cocos2d;
using bindings::checkFloat;
using bindings::wrongArgumentCount;

namespace {

// --- cc.Director additions
// ----------------------------------------------------------------------------------

int Director_getConsole(lua_State* L) {
    // The Director is read from stack slot 1, so the argument count checked next leaves it out;
    // the console is pushed as a cc.Console, one of the classes whose rows this file registers.
    auto* self = bindings::self<Director>(L, "cc.Director", "lua_cocos2dx_Director_getConsole");
    bindings::expectArgumentCount(L, "cc.Director:getConsole", 0);
    objectToLua(L, "cc.Console", self->getConsole());
    return 1;
}

// Same shape as getConsole; the view comes back typed as cc.GLView, so the touch and size methods
// in kGLViewMethods apply to it.
int Director_getOpenGLView(lua_State* L) {
    auto* self = bindings::self<Director>(L, "cc.Director", "lua_cocos2dx_Director_getOpenGLView");
    bindings::expectArgumentCount(L, "cc.Director:getOpenGLView", 0);
    objectToLua(L, "cc.GLView", self->getOpenGLView());
    return 1;
}

// The window size is pushed with sizeToLua as the single result.
int Director_getWinSize(lua_State* L) {
    auto* self = bindings::self<Director>(L, "cc.Director", "lua_cocos2dx_Director_getWinSize");
    bindings::expectArgumentCount(L, "cc.Director:getWinSize", 0);
    sizeToLua(L, self->getWinSize());
    return 1;
}

// The scene switches: a nil or destroyed scene is an argument error; a scene the Director refuses (one that
// is a child of a node, or already on the scene stack) is left alone with a log line.
template <void (Director::*Switch)(Scene*)>
int switchScene(lua_State* L, const char* name, const char* fn) {
    // Switch is a member pointer fixed at compile time, so runWithScene, replaceScene and
    // pushScene share this one body; fn is passed to every check here so a failure carries the
    // entry point's name.
    auto* self = bindings::self<Director>(L, "cc.Director", fn);
    bindings::expectArgumentCount(L, name, 1);
    (self->*Switch)(bindings::requiredObject<Scene>(L, 2, "cc.Scene", fn));
    // Scene switches return nothing to the script.
    return 0;
}

int Director_runWithScene(lua_State* L) {
    // name is the script-facing form used by the count check; fn is the internal name handed to
    // self and requiredObject.
    return switchScene<&Director::runWithScene>(L, "cc.Director:runWithScene",
                                                "lua_cocos2dx_Director_runWithScene");
}

int Director_replaceScene(lua_State* L) {
    return switchScene<&Director::replaceScene>(L, "cc.Director:replaceScene",
                                                "lua_cocos2dx_Director_replaceScene");
}

int Director_pushScene(lua_State* L) {
    return switchScene<&Director::pushScene>(L, "cc.Director:pushScene", "lua_cocos2dx_Director_pushScene");
}

// The macro defines Director_popScene, the function the table below lists under popScene.
PLAIN_ACTION(Director, Director, "cc.Director", popScene)

const luaL_Reg kDirectorMethods[] = {
    {"runWithScene", Director_runWithScene}, {"replaceScene", Director_replaceScene},
    {"pushScene", Director_pushScene},       {"popScene", Director_popScene},
    {"getConsole", Director_getConsole},     {"getOpenGLView", Director_getOpenGLView},
    {"getWinSize", Director_getWinSize},     {nullptr, nullptr},
};

// --- cc.Console
// ---------------------------------------------------------------------------------------------

int Console_listenOnTCP(lua_State* L) {
    const char* fn = "lua_cocos2dx_Console_listenOnTCP";
    auto* self = bindings::self<Console>(L, "cc.Console", fn);
    bindings::expectArgumentCount(L, "cc.Console:listenOnTCP", 1);
    // The port comes from slot 2 as an integer, and listenOnTCP's boolean result goes straight
    // back to the script.
    lua_pushboolean(L, self->listenOnTCP(bindings::checkInt(L, 2, fn)));
    return 1;
}

int Console_stop(lua_State* L) {
    auto* self = bindings::self<Console>(L, "cc.Console", "lua_cocos2dx_Console_stop");
    bindings::expectArgumentCount(L, "cc.Console:stop", 0);
    self->stop();
    return 0;
}

int Console_setBindAddress(lua_State* L) {
    const char* fn = "lua_cocos2dx_Console_setBindAddress";
    auto* self = bindings::self<Console>(L, "cc.Console", fn);
    bindings::expectArgumentCount(L, "cc.Console:setBindAddress", 1);
    self->setBindAddress(bindings::checkString(L, 2, fn));
    return 0;
}

// Like every luaL_Reg table here, it ends with {nullptr, nullptr}, which marks where registration
// stops reading.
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
    // Static factory called as cc.Camera:createOrthographic(a, b, c, d): slot 1 holds the class
    // table, so the four floats are in slots 2 to 5 and the count check expects 4. The four
    // checkFloat calls are function arguments, so C++ leaves their order unspecified; with two bad
    // arguments either one may be the one reported.
    bindings::expectArgumentCount(L, "cc.Camera:createOrthographic", 4);
    objectToLua(L, "cc.Camera",
                Camera::createOrthographic(checkFloat(L, 2, fn), checkFloat(L, 3, fn), checkFloat(L, 4, fn),
                                           checkFloat(L, 5, fn)));
    return 1;
}

int Camera_createPerspective(lua_State* L) {
    const char* fn = "lua_cocos2dx_Camera_createPerspective";
    // Same slot layout as createOrthographic: four floats in slots 2 to 5.
    bindings::expectArgumentCount(L, "cc.Camera:createPerspective", 4);
    objectToLua(L, "cc.Camera",
                Camera::createPerspective(checkFloat(L, 2, fn), checkFloat(L, 3, fn), checkFloat(L, 4, fn),
                                          checkFloat(L, 5, fn)));
    return 1;
}

int Camera_getDefaultCamera(lua_State* L) {
    // Takes nothing after the class table.
    bindings::expectArgumentCount(L, "cc.Camera:getDefaultCamera", 0);
    objectToLua(L, "cc.Camera", Camera::getDefaultCamera());
    return 1;
}

// These are static factories on cc.Camera; the row in kSceneRows gives cc.Camera the base cc.Node.
const luaL_Reg kCameraMethods[] = {
    {"createOrthographic", Camera_createOrthographic},
    {"createPerspective", Camera_createPerspective},
    {"getDefaultCamera", Camera_getDefaultCamera},
    {nullptr, nullptr},
};

int OrbitCamera_create(lua_State* L) {
    const char* fn = "lua_cocos2dx_OrbitCamera_create";
    // Seven floats in slots 2 to 8. Reading them into v in a loop fixes the order of the checks,
    // so the first bad slot is always the one reported.
    bindings::expectArgumentCount(L, "cc.OrbitCamera:create", 7);
    float v[7];
    for (int i = 0; i < 7; ++i)
        v[i] = checkFloat(L, 2 + i, fn);
    objectToLua(L, "cc.OrbitCamera", OrbitCamera::create(v[0], v[1], v[2], v[3], v[4], v[5], v[6]));
    return 1;
}

// cc.OrbitCamera has no row in kSceneRows; registerSceneClasses adds this create to its existing
// class table with addMethods.
const luaL_Reg kOrbitCameraMethods[] = {{"create", OrbitCamera_create}, {nullptr, nullptr}};

// --- cc.GLView
// ----------------------------------------------------------------------------------------------

int GLView_getFrameSize(lua_State* L) {
    auto* self = bindings::self<GLView>(L, "cc.GLView", "lua_cocos2dx_GLView_getFrameSize");
    bindings::expectArgumentCount(L, "cc.GLView:getFrameSize", 0);
    sizeToLua(L, self->getFrameSize());
    return 1;
}

int GLView_getDesignResolutionSize(lua_State* L) {
    auto* self = bindings::self<GLView>(L, "cc.GLView", "lua_cocos2dx_GLView_getDesignResolutionSize");
    bindings::expectArgumentCount(L, "cc.GLView:getDesignResolutionSize", 0);
    sizeToLua(L, self->getDesignResolutionSize());
    return 1;
}

int GLView_getVisibleSize(lua_State* L) {
    auto* self = bindings::self<GLView>(L, "cc.GLView", "lua_cocos2dx_GLView_getVisibleSize");
    bindings::expectArgumentCount(L, "cc.GLView:getVisibleSize", 0);
    sizeToLua(L, self->getVisibleSize());
    return 1;
}

// Element i (from 1) of the table at `lo` as a number; anything else raises the invalid-arguments error.
double numberAt(lua_State* L, int lo, int i, const char* fn) {
    // lua_rawgeti ignores __index, so only entries stored in the table itself count. A number is
    // popped after reading, which keeps the stack the same height across the caller's loop; for
    // {10, 20} and i = 2 the result is 20.
    lua_rawgeti(L, lo, i);
    if (lua_type(L, -1) != LUA_TNUMBER) return bindings::invalidArguments(L, fn);
    const double value = lua_tonumber(L, -1);
    lua_pop(L, 1);
    return value;
}

// view:handleTouchesBegin(count, ids, xs, ys): a script hands the view touches as the window system would,
// the first `count` entries of the three arrays (finger ids, window positions in pixels, y down). More
// fingers than the view tracks are refused before anything is read.
template <void (GLView::*Entry)(int, intptr_t[], float[], float[])>
int handleTouches(lua_State* L, const char* name, const char* fn) {
    auto* self = bindings::self<GLView>(L, "cc.GLView", fn);
    bindings::expectArgumentCount(L, name, 4);
    const int count = bindings::checkInt(L, 2, fn);
    // The bound on count is checked before any element is read because ids, xs and ys below are
    // fixed arrays of kMaxTouches. Count 0 passes and calls Entry without reading the tables.
    if (count < 0 || count > GLView::kMaxTouches || !lua_istable(L, 3) || !lua_istable(L, 4) ||
        !lua_istable(L, 5))
        return bindings::invalidArguments(L, fn);
    // Stack arrays sized to the maximum; only the first count entries are filled and handed on.
    intptr_t ids[GLView::kMaxTouches];
    float xs[GLView::kMaxTouches], ys[GLView::kMaxTouches];
    for (int i = 0; i < count; ++i) {
        // Each table must hold at least count numbers. With count 2 and xs = {5}, xs[2] is nil, so
        // numberAt raises the error after ids[2] has been read. Ids go through saturatingTruncate
        // into intptr_t; positions are narrowed to float.
        ids[i] = luacore::saturatingTruncate<intptr_t>(numberAt(L, 3, i + 1, fn));
        xs[i] = static_cast<float>(numberAt(L, 4, i + 1, fn));
        ys[i] = static_cast<float>(numberAt(L, 5, i + 1, fn));
    }
    (self->*Entry)(count, ids, xs, ys);
    return 0;
}

// The four touch wrappers differ only in the GLView member chosen; all validation is in
// handleTouches.
int GLView_handleTouchesBegin(lua_State* L) {
    return handleTouches<&GLView::handleTouchesBegin>(L, "cc.GLView:handleTouchesBegin",
                                                      "lua_cocos2dx_GLView_handleTouchesBegin");
}

int GLView_handleTouchesMove(lua_State* L) {
    return handleTouches<&GLView::handleTouchesMove>(L, "cc.GLView:handleTouchesMove",
                                                     "lua_cocos2dx_GLView_handleTouchesMove");
}

int GLView_handleTouchesEnd(lua_State* L) {
    return handleTouches<&GLView::handleTouchesEnd>(L, "cc.GLView:handleTouchesEnd",
                                                    "lua_cocos2dx_GLView_handleTouchesEnd");
}

int GLView_handleTouchesCancel(lua_State* L) {
    return handleTouches<&GLView::handleTouchesCancel>(L, "cc.GLView:handleTouchesCancel",
                                                       "lua_cocos2dx_GLView_handleTouchesCancel");
}

const luaL_Reg kGLViewMethods[] = {
    {"getFrameSize", GLView_getFrameSize},
    {"getDesignResolutionSize", GLView_getDesignResolutionSize},
    {"getVisibleSize", GLView_getVisibleSize},
    {"handleTouchesBegin", GLView_handleTouchesBegin},
    {"handleTouchesMove", GLView_handleTouchesMove},
    {"handleTouchesEnd", GLView_handleTouchesEnd},
    {"handleTouchesCancel", GLView_handleTouchesCancel},
    {nullptr, nullptr},
};

// --- cc.Application (a plain singleton)
// ---------------------------------------------------------------------

ApplicationProtocol* applicationSelf(lua_State* L, const char* fn) {
    // Shared by the instance methods so each one checks slot 1 against the same class name,
    // cc.Application.
    return bindings::self<ApplicationProtocol>(L, "cc.Application", fn);
}

// nil where the host has no application (a headless one).
int Application_getInstance(lua_State* L) {
    // The instance is pushed with toluafix_pushusertype only when getInstance returns non-null;
    // otherwise the script gets nil.
    bindings::expectArgumentCount(L, "cc.Application:getInstance", 0);
    if (ApplicationProtocol* application = ApplicationProtocol::getInstance())
        toluafix_pushusertype(L, application, "cc.Application");
    else
        lua_pushnil(L);
    return 1;
}

int Application_getTargetPlatform(lua_State* L) {
    auto* self = applicationSelf(L, "lua_cocos2dx_Application_getTargetPlatform");
    bindings::expectArgumentCount(L, "cc.Application:getTargetPlatform", 0);
    // The platform value is cast and pushed as a plain integer, so scripts compare it against
    // numbers.
    lua_pushinteger(L, static_cast<lua_Integer>(self->getTargetPlatform()));
    return 1;
}

int Application_getCurrentLanguage(lua_State* L) {
    auto* self = applicationSelf(L, "lua_cocos2dx_Application_getCurrentLanguage");
    bindings::expectArgumentCount(L, "cc.Application:getCurrentLanguage", 0);
    // The language is pushed the same way, as its integer value.
    lua_pushinteger(L, static_cast<lua_Integer>(self->getCurrentLanguage()));
    return 1;
}

int Application_openURL(lua_State* L) {
    const char* fn = "lua_cocos2dx_Application_openURL";
    auto* self = applicationSelf(L, fn);
    bindings::expectArgumentCount(L, "cc.Application:openURL", 1);
    // The URL is read as a string from slot 2, and openURL's boolean result is returned.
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
    auto* self = bindings::self<UserDefault>(L, "cc.UserDefault", fn);
    int n = bindings::argumentCount(L);
    // Accepts a key alone or a key with a default value; any other count is reported with 1 as the
    // expected count.
    if (n != 1 && n != 2) return wrongArgumentCount(L, "cc.UserDefault:getStringForKey", n, 1);
    const std::string key = bindings::checkString(L, 2, fn);
    // With a second argument, that argument is passed to getStringForKey as the default; without
    // one, the key-only overload is called.
    std::string value = n == 2 ? self->getStringForKey(key.c_str(), bindings::checkString(L, 3, fn))
                               : self->getStringForKey(key.c_str());
    // lua_pushlstring with the explicit size keeps any zero bytes inside the value, which
    // lua_pushstring would cut off.
    lua_pushlstring(L, value.data(), value.size());
    return 1;
}

int UserDefault_setStringForKey(lua_State* L) {
    const char* fn = "lua_cocos2dx_UserDefault_setStringForKey";
    auto* self = bindings::self<UserDefault>(L, "cc.UserDefault", fn);
    // Exactly two arguments after the instance: key in slot 2, value in slot 3.
    bindings::expectArgumentCount(L, "cc.UserDefault:setStringForKey", 2);
    const std::string key = bindings::checkString(L, 2, fn);
    self->setStringForKey(key.c_str(), bindings::checkString(L, 3, fn));
    return 0;
}

const luaL_Reg kUserDefaultMethods[] = {
    {"getStringForKey", UserDefault_getStringForKey},
    {"setStringForKey", UserDefault_setStringForKey},
    {nullptr, nullptr},
};

// Bases before derived classes; the bases of these rows come from the core rows.
const bindings::ClassRow kSceneRows[] = {
    bindings::classRow<Camera>("cc.Camera", "Camera", "cc.Node", kCameraMethods),
    bindings::classRow<Console>("cc.Console", "Console", "cc.Ref", kConsoleMethods),
    bindings::classRow<GLView>("cc.GLView", "GLView", "cc.Ref", kGLViewMethods),
    bindings::luaOnlyRow("cc.Application", "Application", "", kApplicationMethods),
    bindings::luaOnlyRow("cc.UserDefault", "UserDefault", "", kUserDefaultMethods),
};

}  // namespace

int registerSceneClasses(lua_State* L) {
    // Registers the rows in kSceneRows first. cc.Director and cc.OrbitCamera have no row in
    // kSceneRows, so addMethods attaches their methods to their existing class tables.
    bindings::registerClassRows(L, kSceneRows);
    bindings::addMethods(L, "cc.Director", kDirectorMethods);
    bindings::addMethods(L, "cc.OrbitCamera", kOrbitCameraMethods);
    // Pushes nothing, so it returns 0.
    return 0;
}

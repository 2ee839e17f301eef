// Hand-written methods of the engine's services: file contents as Lua strings, the user-defaults
// singleton, the application's platform questions and the view's touches.
#include "ManualSupport.h"
#include "SceneManualMethods.h"

#include "LuaBasicConversions.h"

#include "base/CCString.h"
#include "base/Data.h"
#include "base/Touch.h"
#include "base/UserDefault.h"
#include "platform/ApplicationProtocol.h"
#include "platform/FileUtils.h"
#include "platform/GLView.h"

using namespace cocos2d;

namespace manual {

namespace {

// --- cc.FileUtils
// -------------------------------------------------------------------------------------------

// The text up to its first zero byte, or nil when the file cannot be read.
int FileUtils_getStringFromFile(lua_State* L) {
    const char* name = "cc.FileUtils:getStringFromFile";
    FileUtils* self = bindings::self<FileUtils>(L, "cc.FileUtils", name);
    int argc = argumentCount(L);
    std::string path;
    // The count is tested first, so slot 2 is read only when there is exactly one argument; a
    // wrong count or an argument that does not convert to a string both take the count error.
    if (argc != 1 || !luaToString(L, 2, &path)) return wrongCount(L, CountMessage::Standard, name, argc, 1);
    // The name is resolved to a full path before reading, whereas getDataFromFile below passes the
    // path to the file utilities as given.
    const std::string fullPath = self->fullPathForFilename(path);
    __String* contents = __String::createWithContentsOfFile(fullPath);
    if (!contents) {
        lua_pushnil(L);
        return 1;
    }
    // lua_pushstring copies up to the first zero byte, which is where the cut described above
    // comes from.
    lua_pushstring(L, contents->getCString());
    return 1;
}

// Every byte, zero bytes included, or nil when there is no data.
int FileUtils_getDataFromFile(lua_State* L) {
    const char* name = "cc.FileUtils:getDataFromFile";
    FileUtils* self = bindings::self<FileUtils>(L, "cc.FileUtils", name);
    int argc = argumentCount(L);
    std::string path;
    if (argc != 1 || !luaToString(L, 2, &path)) return wrongCount(L, CountMessage::Standard, name, argc, 1);
    Data data = self->getDataFromFile(path);
    // A null byte pointer, not a zero size, is what selects nil; a non-null buffer of size 0 would
    // give an empty string.
    if (!data.getBytes()) {
        lua_pushnil(L);
        return 1;
    }
    // lua_pushlstring copies exactly getSize bytes into the Lua string, so embedded zeros survive
    // and the Data can be dropped when the function returns.
    lua_pushlstring(L, reinterpret_cast<const char*>(data.getBytes()), static_cast<size_t>(data.getSize()));
    return 1;
}

// --- cc.UserDefault
// -----------------------------------------------------------------------------------------

// A plain singleton: pushed as a user type of its own, never collected.
int UserDefault_getInstance(lua_State* L) {
    expectCount(L, CountMessage::Standard, "cc.UserDefault:getInstance", 0);
    // The engine's singleton is pushed on every call, so repeated calls all reach the same object.
    toluafix_pushusertype(L, UserDefault::getInstance(), "cc.UserDefault");
    return 1;
}

// --- cc.Application
// -----------------------------------------------------------------------------------------

int answerNot64BitIOS(lua_State* L, const char* name) {
    // The receiver is checked only so a bad one raises the usual error; its value is unused
    // because the answer never depends on it.
    bindings::self<ApplicationProtocol>(L, "cc.Application", name);
    expectCount(L, CountMessage::SpaceBeforeNewline, name, 0);
    // The answer is the constant false on every device and build.
    lua_pushboolean(L, 0);
    return 1;
}

int Application_isIOS64bit(lua_State* L) {
    // Both Lua names share one implementation and differ only in the name quoted in errors.
    return answerNot64BitIOS(L, "cc.Application:isIOS64bit");
}

int Application_is64BitIOSDevice(lua_State* L) {
    return answerNot64BitIOS(L, "cc.Application:is64BitIOSDevice");
}

// --- cc.GLView
// ----------------------------------------------------------------------------------------------

int GLView_getAllTouches(lua_State* L) {
    const char* name = "cc.GLView:getAllTouches";
    GLView* self = checkSelf<GLView>(L, "cc.GLView", name);
    expectCount(L, CountMessage::SpaceBeforeNewline, name, 0);
    // The result is a fresh array table, empty when the view reports no touches.
    lua_newtable(L);
    int index = 0;
    for (Touch* touch : self->getAllTouches()) {
        // Null entries are skipped without using up an index, so the array has no holes: touches
        // A, null, B land at 1 and 2.
        if (!touch) continue;
        pushObject(L, touch, "cc.Touch");
        // lua_rawseti pops the touch into the table at -2, leaving the table on top as the single
        // result.
        lua_rawseti(L, -2, ++index);
    }
    return 1;
}

}  // namespace

// Each registration table ends with a null pair, the sentinel luaL_Reg readers stop at.
const luaL_Reg kFileUtilsManualMethods[] = {
    {"getStringFromFile", FileUtils_getStringFromFile},
    {"getDataFromFile", FileUtils_getDataFromFile},
    {nullptr, nullptr},
};

const luaL_Reg kUserDefaultManualMethods[] = {{"getInstance", UserDefault_getInstance}, {nullptr, nullptr}};

const luaL_Reg kApplicationManualMethods[] = {
    {"isIOS64bit", Application_isIOS64bit},
    {"is64BitIOSDevice", Application_is64BitIOSDevice},
    {nullptr, nullptr},
};

const luaL_Reg kGLViewManualMethods[] = {{"getAllTouches", GLView_getAllTouches}, {nullptr, nullptr}};

}  // namespace manual

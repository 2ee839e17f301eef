// Plain methods of the assets managers, their manifests and their events.
#include "ExtensionMethods.h"

#include "BindingSupport.h"
#include "LuaContainerConversions.h"
#include "LuaObjectConversions.h"
#include "PlainMethods.h"

#include "extension/AssetsManager.h"
#include "extension/AssetsManagerEx.h"
#include "extension/Manifest.h"

using namespace cocos2d;
using namespace cocos2d::extension;
using bindings::pushInteger;
using bindings::pushText;

namespace {

// --- cc.AssetsManager
// -----------------------------------------------------------------------------------------

#define AM_FN(method) "lua_cocos2dx_extension_AssetsManager_" #method

// create and new: both hand out a new manager the pool releases unless the script retains it.
int AssetsManager_make(lua_State* L, const char* countName) {
    // Three arguments follow the receiver at index 1, so they sit at 2, 3 and 4; countName only
    // changes the wording of a wrong-count error.
    bindings::expectArgumentCount(L, countName, 3);
    const std::string packageUrl = bindings::checkString(L, 2, AM_FN(create));
    const std::string versionFileUrl = bindings::checkString(L, 3, AM_FN(create));
    const std::string storagePath = bindings::checkString(L, 4, AM_FN(create));
    objectToLua(L, "cc.AssetsManager", AssetsManager::create(packageUrl, versionFileUrl, storagePath));
    return 1;
}

// create and new differ only in the name under which a wrong argument count is reported.
int AssetsManager_create(lua_State* L) {
    return AssetsManager_make(L, "cc.AssetsManager:create");
}

int AssetsManager_new(lua_State* L) {
    return AssetsManager_make(L, "cc.AssetsManager:new");
}

// Each PLAIN_ line defines a function named from its first and fourth arguments, such as
// extension_AssetsManager_checkUpdate, which the method tables below list; for getters the last
// argument pushes the result, and for setters it reads the new value.
PLAIN_GETTER(extension_AssetsManager, AssetsManager, "cc.AssetsManager", checkUpdate, lua_pushboolean)
PLAIN_ACTION(extension_AssetsManager, AssetsManager, "cc.AssetsManager", update)
PLAIN_GETTER(extension_AssetsManager, AssetsManager, "cc.AssetsManager", getPackageUrl, pushText)
PLAIN_SETTER(extension_AssetsManager, AssetsManager, "cc.AssetsManager", setPackageUrl, bindings::checkString)
PLAIN_GETTER(extension_AssetsManager, AssetsManager, "cc.AssetsManager", getVersionFileUrl, pushText)
PLAIN_SETTER(extension_AssetsManager, AssetsManager, "cc.AssetsManager", setVersionFileUrl,
             bindings::checkString)
PLAIN_GETTER(extension_AssetsManager, AssetsManager, "cc.AssetsManager", getStoragePath, pushText)
PLAIN_SETTER(extension_AssetsManager, AssetsManager, "cc.AssetsManager", setStoragePath,
             bindings::checkString)
PLAIN_GETTER(extension_AssetsManager, AssetsManager, "cc.AssetsManager", getConnectionTimeout, pushInteger)
PLAIN_SETTER(extension_AssetsManager, AssetsManager, "cc.AssetsManager", setConnectionTimeout,
             bindings::checkNumberAs<unsigned int>)
PLAIN_GETTER(extension_AssetsManager, AssetsManager, "cc.AssetsManager", getVersion, pushText)
PLAIN_ACTION(extension_AssetsManager, AssetsManager, "cc.AssetsManager", deleteVersion)
PLAIN_ACTION(extension_AssetsManager, AssetsManager, "cc.AssetsManager", setSearchPath)

// --- cc.AssetsManagerEx and cc.Manifest
// ---------------------------------------------------------------------

int AssetsManagerEx_create(lua_State* L) {
    // Two arguments follow the receiver: the manifest URL at index 2 and the storage path at index
    // 3.
    const char* fn = "lua_cocos2dx_extension_AssetsManagerEx_create";
    bindings::expectArgumentCount(L, "cc.AssetsManagerEx:create", 2);
    const std::string manifestUrl = bindings::checkString(L, 2, fn);
    const std::string storagePath = bindings::checkString(L, 3, fn);
    objectToLua(L, "cc.AssetsManagerEx", AssetsManagerEx::create(manifestUrl, storagePath));
    return 1;
}

// Fits the pusher slot of PLAIN_GETTER for the two manifest getters; const is cast away because
// objectToLua takes a plain pointer, and the manifest is handed out as cc.Manifest.
void pushManifest(lua_State* L, const Manifest* manifest) {
    objectToLua(L, "cc.Manifest", const_cast<Manifest*>(manifest));
}

// checkUpdate here is an action, unlike the AssetsManager getter of the same name, which pushes a
// boolean.
PLAIN_ACTION(extension_AssetsManagerEx, AssetsManagerEx, "cc.AssetsManagerEx", checkUpdate)
PLAIN_ACTION(extension_AssetsManagerEx, AssetsManagerEx, "cc.AssetsManagerEx", update)
PLAIN_ACTION(extension_AssetsManagerEx, AssetsManagerEx, "cc.AssetsManagerEx", downloadFailedAssets)
PLAIN_GETTER(extension_AssetsManagerEx, AssetsManagerEx, "cc.AssetsManagerEx", getState, pushInteger)
PLAIN_GETTER(extension_AssetsManagerEx, AssetsManagerEx, "cc.AssetsManagerEx", getStoragePath, pushText)
PLAIN_GETTER(extension_AssetsManagerEx, AssetsManagerEx, "cc.AssetsManagerEx", getLocalManifest, pushManifest)
PLAIN_GETTER(extension_AssetsManagerEx, AssetsManagerEx, "cc.AssetsManagerEx", getRemoteManifest,
             pushManifest)

PLAIN_GETTER(extension_Manifest, Manifest, "cc.Manifest", getPackageUrl, pushText)
PLAIN_GETTER(extension_Manifest, Manifest, "cc.Manifest", getManifestFileUrl, pushText)
PLAIN_GETTER(extension_Manifest, Manifest, "cc.Manifest", getVersionFileUrl, pushText)
PLAIN_GETTER(extension_Manifest, Manifest, "cc.Manifest", getVersion, pushText)
PLAIN_GETTER(extension_Manifest, Manifest, "cc.Manifest", getEngineVersion, pushText)
PLAIN_GETTER(extension_Manifest, Manifest, "cc.Manifest", getSearchPaths, stringVectorToLua)

// --- cc.EventAssetsManagerEx
// ----------------------------------------------------------------------------------

void pushManager(lua_State* L, AssetsManagerEx* manager) {
    // Lets getAssetsManagerEx push the event's manager as cc.AssetsManagerEx through the same
    // pusher slot.
    objectToLua(L, "cc.AssetsManagerEx", manager);
}

// Fixes the prefix, class and Lua class name for the event getters, leaving only the method and
// how its result is pushed.
#define EVENT_GETTER(method, push)                                                                        \
    PLAIN_GETTER(extension_EventAssetsManagerEx, EventAssetsManagerEx, "cc.EventAssetsManagerEx", method, \
                 push)

// Codes go to Lua as integers, percentages as numbers and the remaining values as text.
EVENT_GETTER(getEventCode, pushInteger)
EVENT_GETTER(getAssetsManagerEx, pushManager)
EVENT_GETTER(getAssetId, pushText)
EVENT_GETTER(getMessage, pushText)
EVENT_GETTER(getPercent, bindings::pushNumber)
EVENT_GETTER(getPercentByFile, bindings::pushNumber)
EVENT_GETTER(getCURLECode, pushInteger)
EVENT_GETTER(getCURLMCode, pushInteger)

}  // namespace

namespace bindings {

// The lists live in namespace bindings so that registration elsewhere can attach them; the names
// on the left are what scripts call, and each list ends with the null pair that luaL_Reg lists
// need.
const luaL_Reg kAssetsManagerMethods[] = {
    {"create", AssetsManager_create},
    {"new", AssetsManager_new},
    {"checkUpdate", extension_AssetsManager_checkUpdate},
    {"update", extension_AssetsManager_update},
    {"getPackageUrl", extension_AssetsManager_getPackageUrl},
    {"setPackageUrl", extension_AssetsManager_setPackageUrl},
    {"getVersionFileUrl", extension_AssetsManager_getVersionFileUrl},
    {"setVersionFileUrl", extension_AssetsManager_setVersionFileUrl},
    {"getStoragePath", extension_AssetsManager_getStoragePath},
    {"setStoragePath", extension_AssetsManager_setStoragePath},
    {"getConnectionTimeout", extension_AssetsManager_getConnectionTimeout},
    {"setConnectionTimeout", extension_AssetsManager_setConnectionTimeout},
    {"getVersion", extension_AssetsManager_getVersion},
    {"deleteVersion", extension_AssetsManager_deleteVersion},
    {"setSearchPath", extension_AssetsManager_setSearchPath},
    {nullptr, nullptr},
};

// There is no new entry here, so scripts build cc.AssetsManagerEx only through create.
const luaL_Reg kAssetsManagerExMethods[] = {
    {"create", AssetsManagerEx_create},
    {"checkUpdate", extension_AssetsManagerEx_checkUpdate},
    {"update", extension_AssetsManagerEx_update},
    {"downloadFailedAssets", extension_AssetsManagerEx_downloadFailedAssets},
    {"getState", extension_AssetsManagerEx_getState},
    {"getStoragePath", extension_AssetsManagerEx_getStoragePath},
    {"getLocalManifest", extension_AssetsManagerEx_getLocalManifest},
    {"getRemoteManifest", extension_AssetsManagerEx_getRemoteManifest},
    {nullptr, nullptr},
};

// There is no constructor: in this file a script gets a cc.Manifest only from getLocalManifest or
// getRemoteManifest.
const luaL_Reg kManifestMethods[] = {
    {"getPackageUrl", extension_Manifest_getPackageUrl},
    {"getManifestFileUrl", extension_Manifest_getManifestFileUrl},
    {"getVersionFileUrl", extension_Manifest_getVersionFileUrl},
    {"getVersion", extension_Manifest_getVersion},
    {"getEngineVersion", extension_Manifest_getEngineVersion},
    {"getSearchPaths", extension_Manifest_getSearchPaths},
    {nullptr, nullptr},
};

// Only getters: scripts read events but cannot make or change them.
const luaL_Reg kEventAssetsManagerExMethods[] = {
    {"getEventCode", extension_EventAssetsManagerEx_getEventCode},
    {"getAssetsManagerEx", extension_EventAssetsManagerEx_getAssetsManagerEx},
    {"getAssetId", extension_EventAssetsManagerEx_getAssetId},
    {"getMessage", extension_EventAssetsManagerEx_getMessage},
    {"getPercent", extension_EventAssetsManagerEx_getPercent},
    {"getPercentByFile", extension_EventAssetsManagerEx_getPercentByFile},
    {"getCURLECode", extension_EventAssetsManagerEx_getCURLECode},
    {"getCURLMCode", extension_EventAssetsManagerEx_getCURLMCode},
    {nullptr, nullptr},
};

}  // namespace bindings

// The extension module's installer: the hand-written methods, class by class.
#include "ExtensionManual.h"
#include "ExtensionManualMethods.h"

#include "cocos2d/ManualSupport.h"

#include "LuaNumbers.h"

#include <climits>

namespace manual {

// The sum is done in long long so it cannot overflow. For example, base 31 and kind 1.9 truncate
// to 31 + 1 = 32, while base INT_MAX and kind 1 gives a sum past INT_MAX, which returns false and
// leaves *type untouched.
bool handlerTypeFor(int base, double kind, int* type) {
    const long long sum = static_cast<long long>(base) + luacore::saturatingTruncate<int>(kind);
    if (sum < INT_MIN || sum > INT_MAX) return false;
    *type = static_cast<int>(sum);
    return true;
}

void registerAssetsManagerManual(lua_State* L) {
    addMethods(L, "cc.AssetsManager", kAssetsManagerManualMethods);
}

void registerEventListenerAssetsManagerExManual(lua_State* L) {
    addMethods(L, "cc.EventListenerAssetsManagerEx", kEventListenerAssetsManagerExManualMethods);
}

void registerParticleSystem3DManual(lua_State* L) {
    addMethods(L, "cc.ParticleSystem3D", kParticleSystem3DManualMethods);
}

void registerParticlePoolManual(lua_State* L) {
    addMethods(L, "cc.ParticlePool", kParticlePoolManualMethods);
}

// Unlike the studio entry, _G is popped right after the check. The classes are then installed in a
// fixed order, and every path returns 0.
int registerExtensionManual(lua_State* L) {
    if (!L) return 0;
    lua_getglobal(L, "_G");
    const bool globals = lua_istable(L, -1);
    lua_pop(L, 1);
    if (!globals) return 0;
    addMethods(L, "cc.Control", kControlManualMethods);
    registerAssetsManagerManual(L);
    addMethods(L, "cc.ScrollView", kScrollViewManualMethods);
    addMethods(L, "cc.TableView", kTableViewManualMethods);
    registerEventListenerAssetsManagerExManual(L);
    registerParticleSystem3DManual(L);
    registerParticlePoolManual(L);
    return 0;
}

}  // namespace manual

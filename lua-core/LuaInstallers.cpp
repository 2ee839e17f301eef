// The installer slots.
#include "LuaInstallers.h"

namespace luacore {

namespace {
// One installer per slot; the empty initialiser leaves every slot null, which runInstallers treats
// as nothing to run.
Installer g_installers[static_cast<int>(InstallerSlot::Count)] = {};
}

// A slot outside 0..Count-1 is ignored here, and getInstaller returns null for it.
void setInstaller(InstallerSlot slot, Installer installer) {
    int i = static_cast<int>(slot);
    if (i < 0 || i >= static_cast<int>(InstallerSlot::Count)) return;
    g_installers[i] = installer;
}

Installer getInstaller(InstallerSlot slot) {
    int i = static_cast<int>(slot);
    if (i < 0 || i >= static_cast<int>(InstallerSlot::Count)) return nullptr;
    return g_installers[i];
}

// The installers' return values are discarded.
void runInstallers(lua_State* L, InstallerSlot first, InstallerSlot last) {
    for (int i = static_cast<int>(first); i <= static_cast<int>(last); ++i) {
        if (g_installers[i]) g_installers[i](L);
    }
}

}  // namespace luacore

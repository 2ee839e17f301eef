// The extension module's class rows.
#include "ExtensionClasses.h"

#include "ClassRows.h"
#include "ExtensionMethods.h"

#include "extension/AssetsManager.h"
#include "extension/AssetsManagerEx.h"
#include "extension/ControlButton.h"
#include "extension/ParticleSystem3D.h"
#include "extension/TableView.h"

namespace {

#define EXTENSION_ROW(T, lua, shortName, base, methods) \
    { lua, shortName, base, &typeid(cocos2d::extension::T), nullptr, methods }

const bindings::ClassRow kExtensionRows[] = {
    EXTENSION_ROW(Control, "cc.Control", "Control", "cc.Layer", bindings::kControlMethods),
    EXTENSION_ROW(ControlButton, "cc.ControlButton", "ControlButton", "cc.Control",
                  bindings::kControlButtonMethods),
    EXTENSION_ROW(ScrollView, "cc.ScrollView", "ScrollView", "cc.Layer", bindings::kScrollViewMethods),
    EXTENSION_ROW(TableView, "cc.TableView", "TableView", "cc.ScrollView", bindings::kTableViewMethods),
    EXTENSION_ROW(TableViewCell, "cc.TableViewCell", "TableViewCell", "cc.Node",
                  bindings::kTableViewCellMethods),
    EXTENSION_ROW(AssetsManager, "cc.AssetsManager", "AssetsManager", "cc.Node",
                  bindings::kAssetsManagerMethods),
    EXTENSION_ROW(ParticleSystem3D, "cc.ParticleSystem3D", "ParticleSystem3D", "cc.Node", nullptr),
    EXTENSION_ROW(AssetsManagerEx, "cc.AssetsManagerEx", "AssetsManagerEx", "cc.Ref",
                  bindings::kAssetsManagerExMethods),
    EXTENSION_ROW(EventAssetsManagerEx, "cc.EventAssetsManagerEx", "EventAssetsManagerEx", "cc.EventCustom",
                  bindings::kEventAssetsManagerExMethods),
    EXTENSION_ROW(EventListenerAssetsManagerEx, "cc.EventListenerAssetsManagerEx",
                  "EventListenerAssetsManagerEx", "cc.EventListenerCustom", nullptr),
    // Not reference counted: the pool lives inside its particle system.
    EXTENSION_ROW(ParticlePool, "cc.ParticlePool", "ParticlePool", "", nullptr),
};

}  // namespace

int registerExtensionGeneratedClasses(lua_State* L) {
    if (!L) return 0;
    // The extension module registers only into a proper globals table.
    lua_getglobal(L, "_G");
    const bool globals = lua_istable(L, -1);
    lua_pop(L, 1);
    if (!globals) return 0;
    return bindings::registerClassRows(L, kExtensionRows);
}

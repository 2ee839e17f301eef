// The extension module's class rows.
#include "ExtensionClasses.h"

#include "ClassRows.h"
#include "ExtensionMethods.h"
#include "ParticleSystem3DMethods.h"

#include "extension/AssetsManager.h"
#include "extension/AssetsManagerEx.h"
#include "extension/ControlButton.h"
#include "extension/Manifest.h"
#include "extension/ParticleSystem3D.h"
#include "extension/TableView.h"

namespace {

// Each row gives the Lua class name, a short name, the base class name and a method table;
// cc.Control is named as the base of cc.ControlButton and cc.ScrollView as the base of
// cc.TableView, and in both cases the base's row comes first. The two rows with nullptr add
// classes without methods of their own, and cc.ParticlePool alone names no base. The method tables
// are defined in namespace bindings elsewhere, such as kControlMethods in ExtensionMethods.cpp.
const bindings::ClassRow kExtensionRows[] = {
    bindings::classRow<cocos2d::extension::Control>("cc.Control", "Control", "cc.Layer",
                                                    bindings::kControlMethods),
    bindings::classRow<cocos2d::extension::ControlButton>("cc.ControlButton", "ControlButton", "cc.Control",
                                                          bindings::kControlButtonMethods),
    bindings::classRow<cocos2d::extension::ScrollView>("cc.ScrollView", "ScrollView", "cc.Layer",
                                                       bindings::kScrollViewMethods),
    bindings::classRow<cocos2d::extension::TableView>("cc.TableView", "TableView", "cc.ScrollView",
                                                      bindings::kTableViewMethods),
    bindings::classRow<cocos2d::extension::TableViewCell>("cc.TableViewCell", "TableViewCell", "cc.Node",
                                                          bindings::kTableViewCellMethods),
    bindings::classRow<cocos2d::extension::AssetsManager>("cc.AssetsManager", "AssetsManager", "cc.Node",
                                                          bindings::kAssetsManagerMethods),
    bindings::classRow<cocos2d::extension::ParticleSystem3D>("cc.ParticleSystem3D", "ParticleSystem3D",
                                                             "cc.Node", bindings::kParticleSystem3DMethods),
    bindings::classRow<cocos2d::extension::AssetsManagerEx>("cc.AssetsManagerEx", "AssetsManagerEx", "cc.Ref",
                                                            bindings::kAssetsManagerExMethods),
    bindings::classRow<cocos2d::extension::Manifest>("cc.Manifest", "Manifest", "cc.Ref",
                                                     bindings::kManifestMethods),
    bindings::classRow<cocos2d::extension::EventAssetsManagerEx>("cc.EventAssetsManagerEx",
                                                                 "EventAssetsManagerEx", "cc.EventCustom",
                                                                 bindings::kEventAssetsManagerExMethods),
    bindings::classRow<cocos2d::extension::EventListenerAssetsManagerEx>(
        "cc.EventListenerAssetsManagerEx", "EventListenerAssetsManagerEx", "cc.EventListenerCustom", nullptr),
    // Not reference counted: the pool lives inside its particle system.
    bindings::classRow<cocos2d::extension::ParticlePool>("cc.ParticlePool", "ParticlePool", "", nullptr),
};

}  // namespace

// Uses registerClassRowsInGlobals, unlike the experimental module's registerClassRows, and every
// row here carries a non-empty short name; it returns that call's result.
int registerExtensionGeneratedClasses(lua_State* L) {
    return bindings::registerClassRowsInGlobals(L, kExtensionRows);
}

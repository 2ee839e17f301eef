// The generated-style registrations and the slots they run in.
#include "EngineBindingInstallers.h"

#include "AudioEngineClasses.h"
#include "BuilderClasses.h"
#include "CoreClasses.h"
#include "ExtensionClasses.h"
#include "LuaInstallers.h"
#include "SpineClasses.h"
#include "StudioClasses.h"
#include "ThreeDClasses.h"
#include "UiClasses.h"

namespace bindings {

void registerEngineBindingInstallers() {
    using luacore::InstallerSlot;
    luacore::setInstaller(InstallerSlot::CoreGenerated, registerCoreGeneratedClasses);
    luacore::setInstaller(InstallerSlot::CocosBuilderGenerated, registerCocosBuilderGeneratedClasses);
    luacore::setInstaller(InstallerSlot::CocoStudioGenerated, registerCocoStudioGeneratedClasses);
    luacore::setInstaller(InstallerSlot::UiGenerated, registerUiGeneratedClasses);
    luacore::setInstaller(InstallerSlot::ExtensionGenerated, registerExtensionGeneratedClasses);
    luacore::setInstaller(InstallerSlot::SpineGenerated, registerSpineGeneratedClasses);
    luacore::setInstaller(InstallerSlot::AudioEngineGenerated, registerAudioEngineGeneratedClasses);
    luacore::setInstaller(InstallerSlot::ThreeDGenerated, registerThreeDGeneratedClasses);
    luacore::setInstaller(InstallerSlot::Physics3DGenerated, registerPhysics3DGeneratedClasses);
    luacore::setInstaller(InstallerSlot::NavMeshGenerated, registerNavMeshGeneratedClasses);
}

}  // namespace bindings

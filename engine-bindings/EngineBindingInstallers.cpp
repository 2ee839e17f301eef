// The generated-style registrations and the slots they run in.
#include "EngineBindingInstallers.h"

#include "AudioEngineClasses.h"
#include "BuilderClasses.h"
#include "CoreClasses.h"
#include "ExperimentalClasses.h"
#include "ExtensionClasses.h"
#include "LuaInstallers.h"
#include "PhysicsClasses.h"
#include "SimpleAudioClasses.h"
#include "SpineClasses.h"
#include "StudioClasses.h"
#include "ThreeDClasses.h"
#include "UiClasses.h"

#include "audio/SimpleAudioBridge.h"
#include "physics/PhysicsWorld.h"

namespace bindings {

void registerEngineBindingInstallers() {
    using luacore::InstallerSlot;
    luacore::setInstaller(InstallerSlot::CoreGenerated, registerCoreGeneratedClasses);
    luacore::setInstaller(InstallerSlot::SimpleAudio, registerSimpleAudioGeneratedClasses);
    luacore::setInstaller(InstallerSlot::CocosBuilderGenerated, registerCocosBuilderGeneratedClasses);
    luacore::setInstaller(InstallerSlot::CocoStudioGenerated, registerCocoStudioGeneratedClasses);
    luacore::setInstaller(InstallerSlot::UiGenerated, registerUiGeneratedClasses);
    luacore::setInstaller(InstallerSlot::ExtensionGenerated, registerExtensionGeneratedClasses);
    luacore::setInstaller(InstallerSlot::SpineGenerated, registerSpineGeneratedClasses);
    luacore::setInstaller(InstallerSlot::AudioEngineGenerated, registerAudioEngineGeneratedClasses);
    luacore::setInstaller(InstallerSlot::ThreeDGenerated, registerThreeDGeneratedClasses);
    luacore::setInstaller(InstallerSlot::Physics3DGenerated, registerPhysics3DGeneratedClasses);
    luacore::setInstaller(InstallerSlot::NavMeshGenerated, registerNavMeshGeneratedClasses);
    luacore::setInstaller(InstallerSlot::ExperimentalGenerated, registerExperimentalGeneratedClasses);
    luacore::setInstaller(InstallerSlot::PhysicsGenerated, registerPhysicsGeneratedClasses);
    // Scenes that scripts make with physics get a 2D world: the 2D physics library is linked exactly when its
    // classes are.
    cocos2d::PhysicsWorld::enableForScenesWithPhysics();
    // The simple audio engine plays on the audio module's device: linked exactly when its class is.
    cocos2d::experimental::playSimpleAudioThroughAudioEngine();
}

}  // namespace bindings

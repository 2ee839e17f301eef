// The hand-written bindings' installer slots.
#include "ManualBindingInstallers.h"

#include "LuaInstallers.h"
#include "audioengine/AudioEngineManual.h"
#include "cocos2d/Compat.h"
#include "cocos2d/CoreManual.h"
#include "cocos2d/GLModule.h"
#include "cocos2d/PhysicsManual.h"
#include "experimental/ExperimentalManual.h"
#include "extension/ExtensionManual.h"
#include "network/NetworkModule.h"
#include "cocosbuilder/BuilderManual.h"
#include "cocostudio/StudioManual.h"
#include "spine/SpineManual.h"
#include "ui/UiManual.h"
#include "3d/ThreeDManual.h"
#include "navmesh/NavMeshManual.h"
#include "physics3d/Physics3DManual.h"

#include "physics3d/Physics3DWorld.h"

namespace manual {

// Each setInstaller call only stores a function in its slot. The Lua start later calls that
// function with the state.
void registerManualBindingInstallers() {
    using luacore::InstallerSlot;
    luacore::setInstaller(InstallerSlot::GlModule, registerOpenGLModule);
    luacore::setInstaller(InstallerSlot::CoreManual, registerCoreManualMethods);
    luacore::setInstaller(InstallerSlot::CocosUtils, registerUtilsModule);
    luacore::setInstaller(InstallerSlot::MathFunctions, registerMathFunctions);
    luacore::setInstaller(InstallerSlot::ExperimentalManual, registerExperimentalManualMethods);
    luacore::setInstaller(InstallerSlot::GLNodeManual, registerGLNodeManualMethods);
    luacore::setInstaller(InstallerSlot::PhysicsManual, registerPhysicsManualMethods);
    // This call sits between the physics slot and the builder slot, as its own step instead of a
    // single setInstaller call.
    registerCompatInstallers();
    luacore::setInstaller(InstallerSlot::CocosBuilderManual, registerCocosBuilderManual);
    luacore::setInstaller(InstallerSlot::CocoStudioManual, registerCocoStudioManual);
    luacore::setInstaller(InstallerSlot::Network, registerNetworkModule);
    luacore::setInstaller(InstallerSlot::UiManual, registerUiModule);
    luacore::setInstaller(InstallerSlot::ExtensionManual, registerExtensionManual);
    luacore::setInstaller(InstallerSlot::SpineManual, registerSpineManual);
    luacore::setInstaller(InstallerSlot::AudioEngineManual, registerAudioEngineManual);
    // register3dModule adds the Sprite3D, Terrain and Bundle3D methods and the value classes only
    // when the globals are a table. It relies on the generated 3D classes coming from an earlier
    // slot.
    luacore::setInstaller(InstallerSlot::ThreeDManual, register3dModule);
    luacore::setInstaller(InstallerSlot::Physics3DManual, registerPhysics3dModule);
    luacore::setInstaller(InstallerSlot::NavMeshManual, registerNavMeshModule);
    // Scenes that scripts make with physics get a 3D world: the 3D physics module is linked exactly when its
    // bindings are.
    cocos2d::Physics3DWorld::enableForScenesWithPhysics();
}

}  // namespace manual

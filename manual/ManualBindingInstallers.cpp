// The hand-written bindings' installer slots.
#include "ManualBindingInstallers.h"

#include "LuaInstallers.h"
#include "audioengine/AudioEngineManual.h"
#include "cocos2d/Compat.h"
#include "cocos2d/CoreManual.h"
#include "cocos2d/GLModule.h"
#include "network/NetworkModule.h"
#include "spine/SpineManual.h"

namespace manual {

void registerManualBindingInstallers() {
    using luacore::InstallerSlot;
    luacore::setInstaller(InstallerSlot::GlModule, registerOpenGLModule);
    luacore::setInstaller(InstallerSlot::CoreManual, registerCoreManualMethods);
    luacore::setInstaller(InstallerSlot::CocosUtils, registerUtilsModule);
    luacore::setInstaller(InstallerSlot::MathFunctions, registerMathFunctions);
    luacore::setInstaller(InstallerSlot::GLNodeManual, registerGLNodeManualMethods);
    registerCompatInstallers();
    luacore::setInstaller(InstallerSlot::Network, registerNetworkModule);
    luacore::setInstaller(InstallerSlot::SpineManual, registerSpineManual);
    luacore::setInstaller(InstallerSlot::AudioEngineManual, registerAudioEngineManual);
}

}  // namespace manual

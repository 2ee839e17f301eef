// The hand-written bindings' installer slots.
#include "ManualBindingInstallers.h"

#include "LuaInstallers.h"
#include "cocos2d/Compat.h"
#include "cocos2d/CoreManual.h"
#include "cocos2d/GLModule.h"
#include "cocos2d/PhysicsManual.h"
#include "experimental/ExperimentalManual.h"

namespace manual {

void registerManualBindingInstallers() {
    using luacore::InstallerSlot;
    luacore::setInstaller(InstallerSlot::GlModule, registerOpenGLModule);
    luacore::setInstaller(InstallerSlot::CoreManual, registerCoreManualMethods);
    luacore::setInstaller(InstallerSlot::CocosUtils, registerUtilsModule);
    luacore::setInstaller(InstallerSlot::MathFunctions, registerMathFunctions);
    luacore::setInstaller(InstallerSlot::ExperimentalManual, registerExperimentalManualMethods);
    luacore::setInstaller(InstallerSlot::GLNodeManual, registerGLNodeManualMethods);
    luacore::setInstaller(InstallerSlot::PhysicsManual, registerPhysicsManualMethods);
    registerCompatInstallers();
}

}  // namespace manual
